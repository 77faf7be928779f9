// The income statements from FOLHA.TXT into FOLHAPG, and from FOLHAPG into the declarations'
// tables of the folder where each taxpayer is, read back as another reader sees the files.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

#include "console/documentos.h"
#include "console/pastas.h"
#include "converter/folha_digita.h"
#include "converter/folha_importa.h"
#include "converter/folha_transfere.h"
#include "fixture.h"
#include "rt/db/file.h"
#include "rt/term/keys.h"
#include "rt/text/cp860.h"
#include "store/abertura.h"
#include "store/catalogo.h"
#include "store/copia_trabalho.h"
#include "support/dbfread.h"
#include "support/disk_sweep.h"
#include "taxcalc/consistencia.h"
#include "taxcalc/pagamentos.h"

namespace converter::teste {
namespace {

using namespace rt::text::literals;
using rt::text::Decimal;
using store::Area;
namespace key = rt::term::key;

const std::string kJose = "12345678909", kJoao = "98765432100", kNovo = "11144477735", kOutro = "52998224725";

class Folha : public ConversorFixture {
 protected:
  void SetUp() override {
    ConversorFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(store::ABERTURA(ctx, Area::FOLHAPG));
  }
  void arquivo(const std::string& pasta, const std::string& nome, const std::string& bytes) {
    std::ofstream(console::BAR_DIR(pasta) + nome, std::ios::binary) << bytes;
  }
  // Statements straight into FOLHAPG, from lines as FOLHA.TXT has them.
  void comprovantes(const std::string& linhas) {
    const LeituraFolha l = leFolha(linhas, store::estrutura(Area::FOLHAPG));
    ASSERT_EQ(l.recusa, "");
    ASSERT_TRUE(gravaComprovantes(ctx, l.comprovantes));
  }
  // Two statements already waiting in FOLHAPG, and a FOLHA.TXT of `linhas` employees of one
  // payer in the data folder, whose path is given.
  std::string folhaDeEmpregados(long linhas);
  void transfere() {
    if (!store::aberta(ctx.areas, Area::FOLHAPG)) {
      ASSERT_TRUE(store::ABERTURA(ctx, Area::FOLHAPG));
    }
    TRANSFERE(ctx, c);
    ASSERT_TRUE(store::ABERTURA(ctx, Area::FOLHAPG));
  }
  std::vector<std::string> folhapg() { return le(programa.caminho(), "FOLHAPG", "CPF"); }
};

// Two employers, three employees: one in this folder, one in another registered folder (a
// CP1252 name), one registered nowhere; every field posted where it belongs.
TEST_F(Folha, ImportsAndTransfersIntoTheFoldersOfTheTaxpayers) {
  linha(Area::IMP0910, {{"CPF", kJose}, {"NOMECONTR", std::string("JOSE")}});
  linha(Area::IMP0110, {{"CPF", kJose}, {"I3_12", Decimal::fromInt(50)}, {"I3_12D", std::string("BOLSA")}});
  linha(Area::IMP0210, {{"CPF", kJose}, {"I1_1", std::string("J")}, {"I1_2", std::string("ACME")},
                        {"I1_3", std::string("11.222.333/0001-81")}, {"I1_4", Decimal::fromInt(999)}});
  outraPasta(kJoao, "JOAO");
  (void)ctx.areas.closeAll();
  ASSERT_TRUE(store::ABERTURA(ctx, Area::FOLHAPG));
  // Found in any case, CR LF lines, CP1252.
  arquivo(dados.caminho(), "folha.txt",
          "\"123.456.789-09\",\"JOSE\",\"ACME LTDA\",\"11222333000181\",1000,110,50,200,15,0,300,0,0,0,40,80,"
          "\"MARIA\",\"\",\"\",0,0\r\n"
          "\"12345678909\",\"JOSE\",\"BETA SA\",\"44555666000181\",500,0,0,0,0,0,0,0,0,0,0,0,\"\",\"\",\"PLR\",20,30\r\n"
          "\"98765432100\",\"JO\xC3O\",\"ACME LTDA\",\"11222333000181\",700\r\n"
          "\"11144477735\",\"NOVO\",\"ACME LTDA\",\"11222333000181\",100\r\n");
  term.press(key::Enter);  // the year's folder, as proposed
  IMPORTA(ctx, c);
  EXPECT_EQ(folhapg(), (std::vector<std::string>{kJose, kJose, kJoao, kNovo}));
  EXPECT_EQ(le(programa.caminho(), "FOLHAPG", "NOMECONTR,NOMEFONTE,CNPJFONTE,RENDIMENT,PREVOFICA,PREVPRIVA,PENSAOPAG,"
                                               "IRRETIDO,DIARIAS,IDENIZA,DECIMO3RO,COMPLENTA,OUTROSEXC,VALOUTRO,VALOUTRE")[0],
            "JOSE|ACME LTDA|11.222.333/0001-81|1000.00|110.00|50.00|200.00|15.00|300.00|40.00|80.00|MARIA||0.00|0.00");
  EXPECT_EQ(le(programa.caminho(), "FOLHAPG", "NOMECONTR")[2], "JOÃO");

  term.pause().type("A");  // add to the amounts there
  term.pause().type("I");  // the taxpayer registered nowhere is added
  transfere();
  EXPECT_TRUE(folhapg().empty());
  EXPECT_TRUE(gravador.viu("Transferindo o cpf 123.456.789-09 JOSE"));
  EXPECT_TRUE(gravador.viu(std::string("O CPF 111.444.777-35 não está cadastrado"_cp)));
  EXPECT_TRUE(gravador.viu("Dados Transferidos"));
  // The transfer ends in the folder it started in.
  EXPECT_EQ(ctx.LOCARQ, console::BAR_DIR(dados.caminho()));

  const std::string d = dados.caminho();
  EXPECT_EQ(le(d, "IMP0210", "CPF,I1_1,I1_2,I1_3,I1_4,I1_5,I1_6,I1_7,I1_9"),
            (std::vector<std::string>{kJose + "|J|ACME|11.222.333/0001-81|1000.00|15.00|110.00|80.00|0.00",
                                      kNovo + "|J|ACME LTDA|11.222.333/0001-81|100.00|0.00|0.00|0.00|0.00",
                                      kJose + "|J|BETA SA|44.555.666/0001-81|500.00|0.00|0.00|0.00|0.00"}));
  // Added parts only: an empty description adds no separator.
  EXPECT_EQ(le(d, "IMP0110", "CPF,I3_03,I3_12,I3_12D,I4_05,I4_05D"),
            (std::vector<std::string>{kJose + "|40.00|370.00|BOLSA/DIARIAS E AJUDA DE CUSTO|30.00|PLR", kNovo + "|0.00|0.00||0.00|"}));
  EXPECT_EQ(le(d, "IMP0610", "CPF,I6_1,I6_3,I6_4"),
            (std::vector<std::string>{kJose + "|MARIA|30|200.00", kJose + "|MARIA|36|50.00"}));
  EXPECT_EQ(le(d, "IMP0910", "CPF,NOMECONTR,ESTATUS"), (std::vector<std::string>{kJose + "|JOSE|", kNovo + "|NOVO|1"}));
  EXPECT_EQ(le(outra.caminho(), "IMP0210", "CPF,I1_2,I1_4"), (std::vector<std::string>{kJoao + "|ACME LTDA|700.00"}));
}

// The posting answer: "Acrescente" twice doubles table 1 while tables 2 and 6 are rewritten (the
// payer's row also when another payer's comes first); "Substituia" replaces; "Nao" leaves table
// 1 and still rewrites the others.
TEST_F(Folha, ThePostingAnswerAddsReplacesOrLeavesTableOne) {
  linha(Area::IMP0910, {{"CPF", kJose}, {"NOMECONTR", std::string("JOSE")}});
  linha(Area::IMP0210, {{"CPF", kJose}, {"I1_1", std::string("J")}, {"I1_2", std::string("BETA")},
                        {"I1_3", std::string("44.555.666/0001-81")}, {"I1_4", Decimal::fromInt(5)}});
  const std::string base = "\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1000,0,0,20,0,0,5,0,0,0,";
  const std::string resto = ",0,\"ANA\",\"BOLSA\",\"PLR\",7,3\n";
  const auto tabela1 = [&] { return le(dados.caminho(), "IMP0110", "I3_03,I3_12,I3_12D,I4_05,I4_05D"); };
  const auto outras = [&] {
    std::vector<std::string> v = le(dados.caminho(), "IMP0210", "I1_3,I1_4");
    for (const std::string& s : le(dados.caminho(), "IMP0610", "I6_3,I6_4")) v.push_back(s);
    return v;
  };
  for (const char* resposta : {"A", "A"}) {
    comprovantes(base + "10" + resto);
    term.pause().type(resposta);
    transfere();
  }
  EXPECT_EQ(tabela1(), (std::vector<std::string>{"20.00|24.00|DIARIAS BOLSA/DIARIAS BOLSA|6.00|PLR/PLR"}));
  EXPECT_EQ(outras(), (std::vector<std::string>{"44.555.666/0001-81|5.00", "11.222.333/0001-81|1000.00", "30|20.00"}));
  comprovantes(base + "10" + resto);
  term.pause().type("S");
  transfere();
  EXPECT_EQ(tabela1(), (std::vector<std::string>{"10.00|12.00|DIARIAS BOLSA|3.00|PLR"}));
  comprovantes("\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",2000,0,0,25,0,0,5,0,0,0,99" + resto);
  term.pause().press(key::Esc);  // Esc counts as "Nao"
  transfere();
  EXPECT_EQ(tabela1(), (std::vector<std::string>{"10.00|12.00|DIARIAS BOLSA|3.00|PLR"}));
  EXPECT_EQ(outras(), (std::vector<std::string>{"44.555.666/0001-81|5.00", "11.222.333/0001-81|2000.00", "30|25.00"}));
  EXPECT_TRUE(folhapg().empty());
}

// Registered nowhere: "Salta" keeps the statement, "Todos" adds this one and every later one
// without asking, "Abandona" ends the transfer leaving the rest. A simplified declaration gets
// the exempt sum on its payer's row and nothing in tables 1 and 6. Statements go in CPF order.
TEST_F(Folha, TaxpayersRegisteredNowhereAndSimplifiedDeclarations) {
  linha(Area::IMP0910, {{"CPF", kJose}, {"NOMECONTR", std::string("JOSE")}, {"SO_SIMPLES", std::string("S")}});
  comprovantes(
      "\"98765432100\",\"SEM PERGUNTA\",\"ACME\",\"11222333000181\",3\n"
      "\"52998224725\",\"TODOS\",\"ACME\",\"11222333000181\",2\n"
      "\"11144477735\",\"SALTA\",\"ACME\",\"11222333000181\",1\n"
      "\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",4,0,50,60,0,1,2,3,4,5,6,0,\"\",\"X\",\"Y\",70,80\n");
  term.pause().type("N").pause().type("S").pause().type("T");
  transfere();
  EXPECT_FALSE(gravador.viu("O CPF 987.654.321-00"));
  EXPECT_EQ(folhapg(), (std::vector<std::string>{kNovo}));
  EXPECT_EQ(le(dados.caminho(), "IMP0910", "CPF,NOMECONTR"),
            (std::vector<std::string>{kJose + "|JOSE", kOutro + "|TODOS", kJoao + "|SEM PERGUNTA"}));
  EXPECT_EQ(le(dados.caminho(), "IMP0210", "CPF,I1_4,I1_9"),
            (std::vector<std::string>{kJose + "|4.00|21.00", kOutro + "|2.00|0.00", kJoao + "|3.00|0.00"}));
  EXPECT_TRUE(le(dados.caminho(), "IMP0610", "CPF").empty());
  // Only the taxpayers added got a row of table 1, with nothing posted ("Nao").
  EXPECT_EQ(le(dados.caminho(), "IMP0110", "CPF").size(), 0u);

  comprovantes("\"12345678909\",\"JOSE\",\"BETA\",\"44555666000181\",9\n");
  gravador.esquece();
  term.pause().type("A").pause().type("A");  // add; then "Abandona" for the one still missing
  transfere();
  EXPECT_EQ(folhapg(), (std::vector<std::string>{kNovo, kJose}));
  EXPECT_FALSE(gravador.viu("Dados Transferidos"));
}

// A statement's alimony and private pension are posted as alimony (30) and private pension
// (36), and the computation counts them so, not as medical expenses. Transferred again, also over
// the rows an earlier transfer made under the medical codes 12 and 14, the statement leaves one
// row of each; a dentist's receipt and another beneficiary's alimony stay as they were. The new
// alimony row waits for the clerk to give its beneficiary's number, which the check asks for.
TEST_F(Folha, AlimonyAndPrivatePensionPostedAsSuchAndReplacedWhenTransferredAgain) {
  linha(Area::IMP0910, {{"CPF", kJose}, {"NOMECONTR", std::string("JOSE")}});
  linha(Area::IMP0310, {{"CPF", kJose}, {"NOMEDEPEN", std::string("ANA")}, {"CODIDEPEN", Decimal::fromInt(99)}});
  const auto paga = [&](const char* nome, int codigo, int valor, int pessoa) {
    linha(Area::IMP0610, {{"CPF", kJose}, {"I6_1", std::string(nome)}, {"I6_3", Decimal::fromInt(codigo)},
                          {"I6_4", Decimal::fromInt(valor)}, {"I6_6", Decimal::fromInt(pessoa)}});
  };
  paga("DR DENTE", 12, 200, 0);
  paga("MARIA", 12, 200, 0);  // the statement below as an earlier transfer posted it
  paga("MARIA", 14, 50, 0);
  paga("MARIA", 14, 70, 0);   // not its amount: another payment
  paga("ANA", 30, 100, 1);
  for (const char* resposta : {"S", "A"}) {
    comprovantes("\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1000,0,50,200,0,0,0,0,0,0,0,0,"
                 "\"MARIA\",\"\",\"\",0,0\n");
    term.pause().type(resposta);
    transfere();
  }
  EXPECT_EQ(le(dados.caminho(), "IMP0610", "I6_1,I6_3,I6_4,I6_6"),
            (std::vector<std::string>{"DR DENTE|12|200.00|0", "MARIA|14|70.00|0", "MARIA|30|200.00|0",
                                      "ANA|30|100.00|1", "MARIA|36|50.00|0"}));

  ASSERT_TRUE(ctx.areas.closeAll());
  store::Declaracao dec;
  dec.espelho.CPF = kJose;
  ASSERT_TRUE(store::INIC_VAR(ctx, dec, 0, 1));
  taxcalc::Variaveis v;
  taxcalc::Saida saida;
  taxcalc::Vizinhos vizinhos;
  taxcalc::Contexto calculo{ctx.areas, dec.espelho, v, relogio, saida, vizinhos};
  dec.espelho.JA_CALC = false;  // loaded without the computation plugged in
  taxcalc::FDE_TUDO(calculo, 0);
  EXPECT_EQ(calculo.num("I13_12"), Decimal::fromInt(270));  // the dentist and the other 14
  EXPECT_EQ(calculo.num("I13_13"), Decimal::fromInt(300));
  EXPECT_EQ(v.I13_09T, Decimal::fromInt(50));
  const std::vector<int> regras = taxcalc::regrasConferencia(calculo, Decimal());
  EXPECT_EQ(std::count(regras.begin(), regras.end(), 35), 1);  // MARIA's number, not ANA's
  EXPECT_EQ(std::count(regras.begin(), regras.end(), 48), 0);
}

// The import refuses a file with a bad line whole, a missing folder and a missing file.
TEST_F(Folha, ImportRefusals) {
  arquivo(dados.caminho(), "FOLHA.TXT", "\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1\n\"98765432100\",\"X\",\"Y\",\"11222333000181\",abc\n");
  term.press(key::Enter);
  IMPORTA(ctx, c);
  EXPECT_TRUE(gravador.viu(std::string("Linha 2 do FOLHA.TXT: valor inválido em RENDIMENT (abc)"_cp)));
  EXPECT_TRUE(folhapg().empty());

  term.press(rt::term::ctrlKey('y')).type("/NAO/EXISTE").press(key::Enter).pause().press(key::Esc).press(key::Esc);
  IMPORTA(ctx, c);
  EXPECT_TRUE(gravador.viu(std::string("Drive e/ou Diretório /NAO/EXISTE inexistente !!"_cp)));

  term.press(rt::term::ctrlKey('y')).type(outra.caminho()).press(key::Enter);
  IMPORTA(ctx, c);
  EXPECT_TRUE(gravador.viu(std::string("Arquivo para a importação FOLHA.TXT não localizado!"_cp)));
  EXPECT_TRUE(folhapg().empty());

  // A pipe named FOLHA.TXT is no file: it is not opened (opened, it would hang the converter
  // until something wrote into it; here a writer waits for a reader and feeds it a statement).
  const std::string cano = outra / "FOLHA.TXT";
  ASSERT_EQ(::mkfifo(cano.c_str(), 0600), 0);
  std::atomic<bool> fim = false;
  std::thread escritor([&] {
    while (!fim) {
      const int fd = ::open(cano.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      const std::string linha = "\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1\n";
      (void)!::write(fd, linha.data(), linha.size());
      ::close(fd);
      return;
    }
  });
  EXPECT_FALSE(importaArquivo(ctx, cano));
  fim = true;
  escritor.join();
  EXPECT_TRUE(gravador.viu(std::string("FOLHA.TXT não é um arquivo comum."_cp)));
  // Nor is a file larger than any payroll's: refused before it is read.
  std::filesystem::remove(cano);
  arquivo(outra.caminho(), "FOLHA.TXT", "\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1\n");
  std::filesystem::resize_file(cano, (8u << 20) + 1);
  EXPECT_FALSE(importaArquivo(ctx, cano));
  EXPECT_TRUE(gravador.viu("FOLHA.TXT com mais de 8 MB"));
  EXPECT_TRUE(folhapg().empty());
}

// Typing in: a CPF that has a statement asks whether it is another source; "S" keeps the name
// and stores a new statement with the payer punctuated.
TEST_F(Folha, TypingAnotherSourceForAKnownCpf) {
  comprovantes("\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1\n");
  store::seleciona(ctx.areas, Area::FOLHAPG);
  term.type(kJose).pause().type("S");
  term.type("BETA").press(key::Enter).type("44555666000181").press(key::Enter).press(rt::term::ctrlKey('w'));
  term.pause().type("S").press(key::Esc);
  PEGACOM(ctx, c);
  EXPECT_TRUE(gravador.viu(std::string("CPF já existente! Outra fonte de Renda? (S/N)"_cp)));
  EXPECT_EQ(le(programa.caminho(), "FOLHAPG", "CPF,NOMECONTR,NOMEFONTE,CNPJFONTE"),
            (std::vector<std::string>{kJose + "|JOSE|ACME|11.222.333/0001-81", kJose + "|JOSE|BETA|44.555.666/0001-81"}));
}

// Typing in: an income or the tax withheld typed with a minus sign, or a letter, is said and
// stays in its field until Ctrl+U gives it back; only the amounts typed after are stored.
TEST_F(Folha, TypedAmountsSayAMinusSignOrALetterAndStoreOnlyWhatWasTypedAfter) {
  store::seleciona(ctx.areas, Area::FOLHAPG);
  const auto recusados = [this](const char* negativo) {
    term.type(negativo).press(key::Enter).press(key::Enter).press(21);
    term.type("12a").press(key::Enter).press(key::Enter).press(21);
  };
  term.type(kNovo);
  term.type("BETA").press(key::Enter).type("44555666000181").press(key::Enter).type("NOVO").press(key::Enter);
  recusados("-100");
  term.type("1000").press(key::Enter);                                               // income
  term.press(key::Enter).press(key::Enter).press(key::Enter);                        // pensions
  recusados("-300");
  term.type("300").press(key::Enter);                                                // tax withheld
  term.press(rt::term::ctrlKey('w'));
  term.pause().type("S").press(key::Esc);
  PEGACOM(ctx, c);
  EXPECT_TRUE(gravador.viu("Valor negativo não é aceito neste campo: digite-o sem o sinal de menos."_cp));
  EXPECT_TRUE(gravador.viu("Valor inválido: digite só algarismos, com vírgula para os centavos."_cp));
  EXPECT_EQ(le(programa.caminho(), "FOLHAPG", "CPF,RENDIMENT,IRRETIDO"), (std::vector<std::string>{kNovo + "|1000.00|300.00"}));
  EXPECT_EQ(term.pending(), 0u);
}

// The import says how many statements it took, or that the file had none; the same file again
// warns that statements of its taxpayers and payers are still waiting: "Salta" leaves FOLHAPG as
// it was, "Importa" adds the file.
TEST_F(Folha, ImportSaysWhatItTookAndWarnsOfStatementsAlreadyWaiting) {
  const std::string jose = "\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",100\r\n";
  arquivo(dados.caminho(), "FOLHA.TXT", jose + "\"98765432100\",\"JOAO\",\"ACME\",\"11222333000181\",200\r\n");
  term.press(key::Enter);
  IMPORTA(ctx, c);
  EXPECT_TRUE(gravador.viu(std::string("2 declarações de rendimentos importadas"_cp)));
  EXPECT_EQ(folhapg(), (std::vector<std::string>{kJose, kJoao}));

  // José's statement from ACME is waiting; from BETA, and Novo's, are new.
  arquivo(dados.caminho(), "FOLHA.TXT",
          jose + "\"12345678909\",\"JOSE\",\"BETA\",\"44555666000181\",5\r\n" +
              "\"11144477735\",\"NOVO\",\"ACME\",\"11.222.333/0001-81\",7\r\n");
  for (const char* resposta : {"S", "I"}) {
    gravador.esquece();
    term.press(key::Enter).pause().type(resposta);
    IMPORTA(ctx, c);
    EXPECT_TRUE(gravador.viuJuntos("do mesmo CPF e fonte pagadora: 1 de 3 no FOLHA.TXT",
                                   "(CPF 123.456.789-09, fonte 11.222.333/0001-81)."));
  }
  EXPECT_TRUE(gravador.viu(std::string("3 declarações de rendimentos importadas"_cp)));
  EXPECT_EQ(folhapg(), (std::vector<std::string>{kJose, kJoao, kJose, kJose, kNovo}));

  for (const std::string& vazio : {std::string(), std::string("\r\n\r\n\x1A")}) {
    gravador.esquece();
    arquivo(dados.caminho(), "FOLHA.TXT", vazio);
    term.press(key::Enter);
    IMPORTA(ctx, c);
    EXPECT_TRUE(gravador.viu(std::string("O arquivo FOLHA.TXT não tem declarações de rendimentos."_cp)));
    EXPECT_FALSE(gravador.viu("importada"));
  }
  EXPECT_EQ(folhapg().size(), 5u);
}

// The folder of FOLHA.TXT as the clerk types it, in the console's code page, is found on the
// disk, whose names are UTF-8; the year's folder is proposed with its accents.
TEST_F(Folha, AFolderTypedWithAccentsIsFound) {
  // On a drive, as the office types folders: the field holds 40 characters.
  ctx.unidades.setDrive('T', dados.caminho());
  const std::string pasta = dados.caminho() + "/Folha de Março";
  std::filesystem::create_directories(pasta);
  arquivo(pasta, "folha.txt", "\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1\r\n");
  term.press(rt::term::ctrlKey('y')).type("T:\\Folha de Março"_cp).press(key::Enter);
  IMPORTA(ctx, c);
  EXPECT_FALSE(gravador.viu("inexistente"));
  EXPECT_TRUE(gravador.viu(std::string("1 declaração de rendimentos importada"_cp)));
  EXPECT_EQ(folhapg(), (std::vector<std::string>{kJose}));

  // The year folder as the main program keeps it: console text.
  ctx.definePastaDados("T:\\Folha de Março"_cp);
  gravador.esquece();
  term.press(key::Enter).pause().type("I");  // proposed as it is; imported again
  IMPORTA(ctx, c);
  EXPECT_TRUE(gravador.viu(std::string("FOLHA DE MARÇO"_cp)));
  EXPECT_EQ(folhapg(), (std::vector<std::string>{kJose, kJose}));
}

// Three statements of one payer posted with "Acrescente": the descriptions grow past their 50
// characters and the clerk is told which were cut; empty parts add nothing.
TEST_F(Folha, ADescriptionCutToItsFieldIsSaid) {
  linha(Area::IMP0910, {{"CPF", kJose}, {"NOMECONTR", std::string("JOSE")}});
  for (int i = 0; i < 3; ++i)
    comprovantes("\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1000,0,0,0,0,0,100,0,0,0,0,0,\"\","
                 "\"BOLSA ESTAGIO\",\"\",1000,0\n");
  term.pause().type("A");
  transfere();
  EXPECT_EQ(le(dados.caminho(), "IMP0110", "I3_12,I3_12D,I4_05,I4_05D"),
            (std::vector<std::string>{"3300.00|DIARIAS BOLSA ESTAGIO/DIARIAS BOLSA ESTAGIO/DIARIA|0.00|"}));
  EXPECT_TRUE(gravador.viuJuntos("Descrições maiores que o campo, cortadas (CPF, campo: como ficou):"_cp,
                                  "123.456.789-09 I3_12D: DIARIAS BOLSA ESTAGIO/DIARIAS BOLSA ESTAGIO/DIARIA"));
  EXPECT_FALSE(gravador.viu("I4_05D"));
  EXPECT_TRUE(gravador.viu("Dados Transferidos"));
}

// A CPF with valid check digits for each number.
std::string cpfDe(int n) {
  std::string nove = std::to_string(100000000 + n);
  return nove + console::cpfDigitos(nove);
}

std::string leArquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

std::string Folha::folhaDeEmpregados(long linhas) {
  comprovantes("\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1\n\"98765432100\",\"JOAO\",\"ACME\",\"11222333000181\",2\n");
  std::string texto;
  for (int i = 0; i < linhas; ++i)
    texto += "\"" + cpfDe(i) + "\",\"EMPREGADO " + std::to_string(i) + "\",\"ACME LTDA\",\"11222333000181\"," +
             std::to_string(1000 + i) + ".25,110,0,0,15,0,0,0,0,0,0,80,\"\",\"\",\"\",0,0\r\n";
  arquivo(dados.caminho(), "FOLHA.TXT", texto);
  return dados / "FOLHA.TXT";
}

// An import of a 3,000-line FOLHA.TXT killed at random moments: afterwards, once FOLHAPG is
// opened as the converter opens it, the table holds none of the file or all of it, and its
// index agrees with it.
TEST_F(Folha, AnImportKilledAtAnyMomentLeavesNoneOrAllOfTheFile) {
  constexpr long kAntes = 2, kLinhas = 3000;
  const std::string folha = folhaDeEmpregados(kLinhas);
  ASSERT_TRUE(ctx.areas.closeAll());
  const std::string dbf = rt::db::resolveCaseInsensitive(programa / "FOLHAPG.DBF");
  const std::string cdx = rt::db::resolveCaseInsensitive(programa / "FOLHAPG.CDX");
  const std::string dbfAntes = leArquivo(dbf), cdxAntes = leArquivo(cdx);
  const auto restaura = [&] {
    std::ofstream(dbf, std::ios::binary | std::ios::trunc) << dbfAntes;
    std::ofstream(cdx, std::ios::binary | std::ios::trunc) << cdxAntes;
  };
  const auto importa = [&] {
    if (!store::ABERTURA(ctx, Area::FOLHAPG)) return false;
    store::seleciona(ctx.areas, Area::FOLHAPG);
    return importaArquivo(ctx, folha).isOk();
  };
  // The rows of FOLHAPG after the converter opened it, checked against its index; -1 when the
  // index disagrees.
  const auto linhasDepois = [&]() -> long {
    if (!store::ABERTURA(ctx, Area::FOLHAPG)) return -2;
    rt::db::Table& t = *store::tabela(ctx.areas, Area::FOLHAPG);
    long n = 0;
    for (t.goTop(); t.status() && !t.eof(); t.skip(1)) ++n;
    const bool certo = t.status() && t.checkOrder(1);
    if (n == kAntes + kLinhas) {
      (void)t.seek(cpfDe(1500));
      if (!t.found() || t.getNumber("RENDIMENT") != Decimal::parse("2500.25")) return -1;
    }
    (void)ctx.areas.closeAll();
    return certo ? n : -1;
  };
  // How long a whole import takes here: the kills fall within it and a little beyond.
  const auto inicio = std::chrono::steady_clock::now();
  ASSERT_TRUE(importa());
  const auto duracao = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
  ASSERT_EQ(linhasDepois(), kAntes + kLinhas);

  std::mt19937 aleatorio(51);
  std::uniform_int_distribution<long> momento(0, duracao.count() * 6 / 5);
  int nenhum = 0, todos = 0, parte = 0, errado = 0;
  for (int rodada = 0; rodada < 100; ++rodada) {
    restaura();
    int pronto[2];
    ASSERT_EQ(pipe(pronto), 0);
    const pid_t filho = fork();
    if (filho == 0) {
      ::close(pronto[0]);
      (void)!write(pronto[1], "x", 1);
      (void)importa();
      _exit(0);
    }
    ::close(pronto[1]);
    char x;
    (void)!read(pronto[0], &x, 1);
    ::close(pronto[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(momento(aleatorio)));
    kill(filho, SIGKILL);
    waitpid(filho, nullptr, 0);
    const long n = linhasDepois();
    if (n == kAntes) {
      ++nenhum;
    } else if (n == kAntes + kLinhas) {
      ++todos;
    } else if (n < 0) {
      ++errado;
    } else {
      ++parte;
    }
  }
  RecordProperty("none", nenhum);
  RecordProperty("all", todos);
  std::cout << "import of " << kLinhas << " lines, " << duracao.count() << " us; after 100 kills: none " << nenhum
            << ", all " << todos << ", part " << parte << ", index wrong " << errado << "\n";
  EXPECT_EQ(parte, 0);
  EXPECT_EQ(errado, 0);
}


// The import swept by a failing disk (support/disk_sweep.h): every call of an import that
// changes the disk failing in turn (EIO, ENOSPC), and every write cut short. Each run imports
// the whole file and says so, or says why it did not and never that it did; FOLHAPG then holds
// none or all of the file as the converter opens it, its index in order (and dbfread reads as
// many rows, on a sample of runs); and after a run that imported none, the same import with
// the disk well imports all.
TEST_F(Folha, EachCallOfAnImportFailingLeavesNoneOrAllAndIsSaid) {
  constexpr long kAntes = 2, kLinhas = 40;
  const std::string folha = folhaDeEmpregados(kLinhas);
  ASSERT_TRUE(ctx.areas.closeAll());
  const std::string dbf = rt::db::resolveCaseInsensitive(programa / "FOLHAPG.DBF");
  const std::string cdx = rt::db::resolveCaseInsensitive(programa / "FOLHAPG.CDX");
  const std::string dbfAntes = leArquivo(dbf), cdxAntes = leArquivo(cdx);
  const std::string feito = std::to_string(kLinhas) + std::string(" declarações de rendimentos importadas"_cp);
  const auto importa = [&]() -> rt::Status {
    if (rt::Status s = store::ABERTURA(ctx, Area::FOLHAPG); !s) return s;
    store::seleciona(ctx.areas, Area::FOLHAPG);
    return importaArquivo(ctx, folha);
  };
  // The rows of FOLHAPG as the converter opens it; -1 when its index disagrees.
  const auto linhasDepois = [&]() -> long {
    if (!store::ABERTURA(ctx, Area::FOLHAPG)) return -2;
    rt::db::Table& t = *store::tabela(ctx.areas, Area::FOLHAPG);
    long n = 0;
    for (t.goTop(); t.status() && !t.eof(); t.skip(1)) ++n;
    const bool certo = t.status() && t.checkOrder(1);
    (void)ctx.areas.closeAll();
    return certo ? n : -1;
  };
  int chamadas = 0, escritas = 0;
  {
    support::ContaChamadas conta;
    ASSERT_TRUE(importa());
    chamadas = conta.chamadas();
    escritas = conta.escritas();
  }
  ASSERT_EQ(linhasDepois(), kAntes + kLinhas);
  const std::vector<support::Rodada> rodadas = support::rodadas(chamadas, escritas, 16);
  std::cout << "[ sweep    ] payroll import: " << chamadas << " calls (" << escritas << " writes), " << rodadas.size()
            << " runs\n";
  int k = 0, todos = 0, nenhum = 0, ditoSemEfeito = 0;
  for (const support::Rodada& r : rodadas) {
    SCOPED_TRACE(r.label());
    std::ofstream(dbf, std::ios::binary | std::ios::trunc) << dbfAntes;
    std::ofstream(cdx, std::ios::binary | std::ios::trunc) << cdxAntes;
    gravador.esquece();
    rt::Status s;
    {
      support::FalhaNaChamada falha(r);
      s = importa();
      EXPECT_TRUE(falha.made());
    }
    (void)ctx.areas.closeAll();
    const long n = linhasDepois();
    if (s) {
      EXPECT_EQ(n, kAntes + kLinhas);
    } else {
      EXPECT_TRUE(s.told()) << s.message();
      EXPECT_FALSE(gravador.viu(feito)) << "a failure said as done";
    }
    EXPECT_TRUE(n == kAntes || n == kAntes + kLinhas) << n;
    ++(s ? todos : n == kAntes ? nenhum : ditoSemEfeito);
    if (k++ % 8 == 0 && support::temDbfread()) {
      EXPECT_EQ(static_cast<long>(folhapg().size()), n);
    }
    if (n == kAntes) {
      EXPECT_TRUE(importa());
      (void)ctx.areas.closeAll();
      EXPECT_EQ(linhasDepois(), kAntes + kLinhas);
    }
  }
  // A failed sync after the rows went in says the import failed with the rows there: importing
  // again is then met by the warning of statements already waiting.
  std::cout << "[ sweep    ] imported " << todos << ", none " << nenhum << ", failed with the rows in " << ditoSemEfeito
            << "\n";
}


// The first write (of two bytes or more) to a file of the given name fails, once.
class FalhaNoArquivo final : public rt::fs::FaultInjector {
 public:
  FalhaNoArquivo(std::string nome, support::FaultKind k) : nome_(std::move(nome)), k_(k) { rt::fs::installFaults(this); }
  ~FalhaNoArquivo() { rt::fs::installFaults(nullptr); }
  FalhaNoArquivo(const FalhaNoArquivo&) = delete;
  FalhaNoArquivo& operator=(const FalhaNoArquivo&) = delete;
  bool made() const { return made_.load(); }

  rt::fs::Injected on(const rt::fs::Op& op) override {
    if (op.call != rt::fs::Call::kWrite || op.bytes < 2 || made_.load()) return {};
    char buf[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(op.fd)).c_str(), buf, sizeof buf);
    const std::string caminho = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    if (caminho.size() < nome_.size() || caminho.compare(caminho.size() - nome_.size(), nome_.size(), nome_) != 0)
      return {};
    made_ = true;
    if (k_ == support::FaultKind::kShortWrite) return {.error = 0, .limit = op.bytes / 2};
    return {.error = support::faultErrno(k_)};
  }

 private:
  std::string nome_;
  support::FaultKind k_;
  std::atomic<bool> made_{false};
};

// The transfer swept by a failing disk (support/disk_sweep.h), each run from the same folders:
// whatever call fails, a run followed by the same transfer with the disk well leaves the
// folders as one transfer does, with no statement posted twice or lost, and "Dados
// Transferidos" is shown only by a run that posted every statement.
TEST_F(Folha, EachCallOfATransferFailingThenTheTransferAgainPostsEachStatementOnce) {
  linha(Area::IMP0910, {{"CPF", kJose}, {"NOMECONTR", std::string("JOSE")}});
  linha(Area::IMP0110, {{"CPF", kJose}, {"I3_12", Decimal::fromInt(50)}, {"I3_12D", std::string("BOLSA")}});
  linha(Area::IMP0210, {{"CPF", kJose}, {"I1_1", std::string("J")}, {"I1_2", std::string("BETA")},
                        {"I1_3", std::string("44.555.666/0001-81")}, {"I1_4", Decimal::fromInt(5)}});
  outraPasta(kJoao, "JOAO");
  (void)ctx.areas.closeAll();
  ASSERT_TRUE(store::ABERTURA(ctx, Area::FOLHAPG));
  comprovantes(
      "\"12345678909\",\"JOSE\",\"ACME\",\"11222333000181\",1000,0,0,20,0,0,5,0,0,0,10,0,\"ANA\",\"BOLSA\",\"PLR\",7,3\n"
      "\"12345678909\",\"JOSE\",\"BETA\",\"44555666000181\",500\n"
      "\"98765432100\",\"JOAO\",\"ACME\",\"11222333000181\",700\n");
  (void)ctx.areas.closeAll();
  namespace fs = std::filesystem;
  const std::vector<std::string> pastas = {programa.caminho(), dados.caminho(), outra.caminho()};
  std::map<std::string, std::string> antes;
  for (const std::string& p : pastas)
    for (const auto& e : fs::directory_iterator(p))
      if (e.is_regular_file()) antes[e.path().string()] = leArquivo(e.path().string());
  const auto restaura = [&] {
    (void)ctx.areas.closeAll();
    for (const std::string& p : pastas)
      for (const auto& e : fs::directory_iterator(p))
        if (e.is_regular_file() && !antes.contains(e.path().string())) fs::remove(e.path());
    for (const auto& [caminho, bytes] : antes) std::ofstream(caminho, std::ios::binary | std::ios::trunc) << bytes;
  };
  const auto transfereUma = [&] {
    (void)ctx.areas.closeAll();
    if (!store::ABERTURA(ctx, Area::FOLHAPG)) return;
    term.pause().type("A");
    TRANSFERE(ctx, c);
    (void)ctx.areas.closeAll();
  };
  // The folders as dbfread reads them.
  const auto estado = [&] {
    std::vector<std::string> v;
    for (const auto& [pasta, tabela, campos] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {dados.caminho(), "IMP0110", "CPF,I3_03,I3_12,I3_12D,I4_05,I4_05D"},
             {dados.caminho(), "IMP0210", "CPF,I1_2,I1_3,I1_4,I1_5"},
             {dados.caminho(), "IMP0610", "CPF,I6_1,I6_3,I6_4"},
             {outra.caminho(), "IMP0210", "CPF,I1_2,I1_4"},
             {programa.caminho(), "FOLHAPG", "CPF,CNPJFONTE"}}) {
      v.push_back(tabela + ":");
      for (const std::string& l : le(pasta, tabela, campos)) v.push_back(l);
    }
    return v;
  };
  int chamadas = 0, escritas = 0;
  {
    support::ContaChamadas conta;
    transfereUma();
  }
  const std::vector<std::string> umaVez = estado();
  ASSERT_TRUE(gravador.viu("Dados Transferidos"));
  ASSERT_EQ(le(programa.caminho(), "FOLHAPG", "CPF"), std::vector<std::string>{});
  {
    restaura();
    support::ContaChamadas conta;
    transfereUma();
    chamadas = conta.chamadas();
    escritas = conta.escritas();
  }
  ASSERT_EQ(estado(), umaVez);
  const std::vector<support::Rodada> rodadas = support::rodadas(chamadas, escritas, 8);
  std::cout << "[ sweep    ] payroll transfer: " << chamadas << " calls (" << escritas << " writes), " << rodadas.size()
            << " runs\n";
  for (const support::Rodada& r : rodadas) {
    SCOPED_TRACE(r.label());
    restaura();
    gravador.esquece();
    {
      support::FalhaNaChamada falha(r);
      transfereUma();
      EXPECT_TRUE(falha.made());
    }
    if (gravador.viu("Dados Transferidos")) {
      EXPECT_EQ(estado(), umaVez);
    }
    transfereUma();
    EXPECT_EQ(estado(), umaVez);
  }
  // The same, with the first write to one table's file failing: table 6 after table 2 was
  // written, table 2's new payer row and its index, the deletion from FOLHAPG. None is said as
  // transferred, and none leaves a statement posted twice or a blank row.
  for (const char* arquivo : {"IMP0610.DBF", "IMP0210.DBF", "IMP0210.CDX", "IMP0110.DBF", "FOLHAPG.DBF"})
    for (support::FaultKind k : {support::FaultKind::kIoError, support::FaultKind::kNoSpace}) {
      SCOPED_TRACE(std::string(arquivo) + " " + std::string(support::kindName(k)));
      restaura();
      gravador.esquece();
      {
        FalhaNoArquivo falha(arquivo, k);
        transfereUma();
        ASSERT_TRUE(falha.made());
      }
      EXPECT_FALSE(gravador.viu("Dados Transferidos"));
      transfereUma();
      EXPECT_EQ(estado(), umaVez);
    }
}

}  // namespace
}  // namespace converter::teste
