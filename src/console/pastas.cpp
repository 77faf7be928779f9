#include "console/pastas.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/alerta.h"
#include "console/mensagens.h"
#include "platform/drive.h"
#include "rt/fs/names.h"
#include "rt/text/cp860.h"
#include "rt/text/strings.h"

namespace console {
namespace {

using namespace rt::text::literals;

std::string semBrancos(std::string_view s) {
  return std::string(rt::text::alltrim(s));
}

}  // namespace

std::string BAR_DIR(std::string_view caminho) {
  return platform::withSeparator(caminho);
}

std::string BAR_FORA(std::string_view caminho) {
  return platform::withoutSeparator(caminho);
}

std::string TIRA_DIR(std::string_view caminho) {
  return std::string(platform::lastComponent(caminho));
}

std::string caminhoLinux(const Contexto& ctx, std::string_view caminho) {
  std::string lx = ctx.unidades.toLinux(caminho);
  // A name on disk under two spellings was refused where it was typed (grafiaUnica); met
  // here it is left as the typed name's own disk name.
  if (auto achado = platform::resolveAsFarAsExists(lx)) return *achado;
  return lx;
}

std::string nomeDigitado(std::string_view linux) {
  return rt::fs::roundTrips(linux) ? rt::fs::shownName(linux) : std::string(linux);
}

bool duasGrafias(const Contexto& ctx, std::string_view caminho) {
  const std::string c = semBrancos(caminho);
  if (c.empty()) return false;
  const auto r = platform::resolveAsFarAsExists(ctx.unidades.toLinux(c));
  return !r && r.code() == rt::Error::kAmbiguous;
}

std::vector<std::string> textoDuasGrafias(std::string_view caminho) {
  return {"A pasta " + semBrancos(caminho),
          std::string("existe no disco com dois nomes: um com acentos e outro com"_cp),
          std::string("os caracteres antigos. Junte-as ou renomeie uma delas."_cp)};
}

bool grafiaUnica(Contexto& ctx, std::string_view caminho) {
  if (!duasGrafias(ctx, caminho)) return true;
  AVISOSN(ctx, textoDuasGrafias(caminho), 0);
  return false;
}

std::string GETDIR() {
  auto atual = platform::currentFolder();
  return atual ? nomeDigitado(*atual) : std::string();
}

bool VERDIR(const Contexto& ctx, std::string_view caminho) {
  const std::string c = semBrancos(caminho);
  if (c.empty()) return false;
  return platform::folderExists(caminhoLinux(ctx, BAR_FORA(c)));
}

bool CONFER_DIR(Contexto& ctx, std::string_view caminho) {
  if (!grafiaUnica(ctx, caminho)) return false;
  if (VERDIR(ctx, caminho)) return true;
  MENS(ctx, mens::Linha, "<Dir> " + std::string(caminho) + std::string("não encontrado. Assumiremos o default"_cp));
  return false;
}

bool CONF_DIR(Contexto& ctx, std::string_view caminho) {
  if (!grafiaUnica(ctx, caminho)) return false;
  if (VERDIR(ctx, caminho)) return true;
  AVISOSN(ctx, "<Dir> " + std::string(caminho) + std::string("não encontrado."_cp), 0);
  return false;
}

bool ESPCIF(Contexto& ctx, std::string_view drive) {
  const std::string d = semBrancos(drive);
  if ((d.size() >= 2 && d[1] == ':') || (!d.empty() && d[0] == '/')) return true;
  AVISOSN(ctx, "Especifique o drive com ':' após a letra"_cp, 0);
  return false;
}

bool CRI_NDIR(Contexto& ctx, std::string_view caminho, std::string_view finalidade) {
  const std::string pasta = BAR_FORA(semBrancos(caminho));
  if (!grafiaUnica(ctx, pasta)) return false;
  if (VERDIR(ctx, pasta)) return true;
  if (AVISOSN(ctx, std::string("Diretório novo para "_cp) + std::string(finalidade) + "? Cria-o ?", 2) != "S")
    return false;
  // The missing levels are made one by one; levels that exist (in any case) are reused.
  if (platform::createFolders(ctx.unidades.toLinux(pasta))) return true;
  AVISOSN(ctx, "Problemas ao criar a pasta " + pasta, 0);
  return false;
}

bool LF_ISFILE(const Contexto& ctx, std::string_view nome, bool pasta) {
  const std::string c = caminhoLinux(ctx, semBrancos(nome));
  return pasta ? platform::folderExists(c) : platform::fileExists(c);
}

rt::Status ALTDIR(const Contexto& ctx, std::string_view caminho) {
  const std::string c = caminhoLinux(ctx, semBrancos(caminho));
  return ::chdir(c.c_str()) == 0 ? rt::Status() : rt::Status::fromErrno(errno, "chdir " + c);
}

rt::Status CRIADIR(const Contexto& ctx, std::string_view caminho) {
  return platform::createFolder(ctx.unidades.toLinux(semBrancos(caminho)));
}

rt::UniqueFd LF_FOPEN(const Contexto& ctx, std::string_view nome, int modo) {
  const int flags = (modo & 3) == kFoEscrita ? O_WRONLY : (modo & 3) == kFoLeituraEscrita ? O_RDWR : O_RDONLY;
  const std::string c = caminhoLinux(ctx, semBrancos(nome));
  return rt::UniqueFd(::open(c.c_str(), flags | O_CLOEXEC));
}

}  // namespace console
