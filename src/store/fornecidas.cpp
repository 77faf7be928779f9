#include "store/fornecidas.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/arquivos.h"
#include "store/sementes_embutidas.h"

namespace store {

rt::Status gravaValores(rt::db::Table& tabela, std::span<const CampoDef> campos,
                        std::span<const ValorSemente> valores) {
  RT_TRY(tabela.appendBlank());
  for (const ValorSemente& v : valores) {
    const CampoDef* c = campo(campos, v.campo);
    if (c == nullptr || v.valor.empty()) continue;
    RT_TRY(tabela.put(c->nome, valorDeTexto(c->tipo, v.valor)));
  }
  return tabela.flush();
}

Semente sementeDe(const Contexto& ctx, const TabelaDef& t, std::string* texto) {
  if (texto) texto->clear();
  Semente semente;
  if (!temSemente(t)) return semente;
  if (!ctx.PASTA_SEMENTE.empty()) {
    const std::filesystem::path arquivo = arquivoSemente(ctx.PASTA_SEMENTE, t);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(arquivo, ec)) return semente;
    std::ifstream f(arquivo, std::ios::binary);
    std::ostringstream lido;
    if (f) lido << f.rdbuf();
    if (texto) *texto = lido.str();
    return leSemente(t, lido.str(), arquivo.filename().string());
  }
  const std::string nome = arquivoSemente("", t).filename().string();
  for (const ArquivoEmbutido& a : sementesEmbutidas())
    if (a.nome == nome) {
      if (texto) texto->assign(a.texto);
      semente = leSemente(t, a.texto, a.nome);
    }
  return semente;
}

rt::Status preencheSemente(const Contexto& ctx, const TabelaDef& t, rt::db::Table& tabela) {
  const Semente semente = sementeDe(ctx, t);
  for (const LinhaSemente& linha : semente.linhas) RT_TRY(gravaValores(tabela, t.campos, linha.valores));
  return {};
}

std::filesystem::path pastaSementePadrao(const platform::EnvLookup& env) {
  std::error_code ec;
  if (const char* v = env("TAVREN_SEED_DIR"); v != nullptr && *v != '\0') {
    if (std::filesystem::is_directory(v, ec)) return v;
  }
  return {};
}

}  // namespace store
