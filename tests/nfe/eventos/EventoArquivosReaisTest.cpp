// Event files in the shapes a back office really receives: as the authorities
// return them (repeated default namespace, signature in its own namespace,
// answer with Id and offset) and as emitter programs save them (request,
// bare signed event), in the encodings and layouts found in the wild. Each is
// read from disk and from memory, and checked on what the workbench takes.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::nfe;
using quorlen::common::TpcnTipoAmbiente;
using quorlen::common::TpcnTpEvento;
using quorlen::platform::EncodeDateTime;
using quorlen::platform::TDateTime;

namespace {

struct Momento {
    int ano, mes, dia, hora, minuto, segundo;
    TDateTime Valor() const { return ano == 0 ? 0 : EncodeDateTime(ano, mes, dia, hora, minuto, segundo); }
};

// How the program holds the file's text in memory before LerXMLFromString.
enum class Forma {
    Bytes,   // the bytes as they are: the parser decodes them by their mark or declaration
    De1252,  // a Windows-1252 file decoded to the program's UTF-8
};

struct Caso {
    const char* arquivo;
    Forma forma;
    // infEvento of the event
    const char* id;
    int cOrgao;
    TpcnTipoAmbiente tpAmb;
    const char* autor;
    const char* chNFe;
    Momento dhEvento;
    TpcnTpEvento tpEvento;
    int nSeqEvento;
    const char* descEvento;
    const char* xCorrecao;
    const char* nProtCancelado;
    const char* xJust;
    // infEvento of the authority's answer; cStat 0 when the file has none
    const char* retId;
    int cStat;
    const char* xMotivo;
    const char* xEvento;
    const char* CNPJDest;
    Momento dhRegEvento;
    const char* nProt;
    int retcOrgao;
};

const char* const kRegistrado = "Evento registrado e vinculado a NF-e";
const char* const kCCe =
    "Onde se lê: Transportadora São João Ltda, leia-se: Transportadora São José Ltda. "
    "Peso líquido: 1.250,000 kg";
const char* const kCCeParana = "Endereço de entrega: Avenida Paraná, 1.500 - Maringá";
const char* const k41 = "41240311222333000181550010000045211845127367";
const char* const k35 = "35240544555666000181550020000018771309182740";
const char* const k52 = "52240611222333000181550010000077301219384754";
const char* const k31 = "31240400052998224725559200000000151604271933";
const char* const k43 = "43240277888999000181650010000000991716253480";

// clang-format off
const Caso kCasos[] = {
    {"procEventoNFe-canc-sefaz-crlf.xml", Forma::Bytes,
     "ID110111" "41240311222333000181550010000045211845127367" "01", 41, TpcnTipoAmbiente::taProducao,
     "11222333000181", k41, {2024, 3, 12, 9, 41, 27}, TpcnTpEvento::teCancelamento, 1, "Cancelamento", "",
     "141240000123456", "Erro na digitação dos valores da nota, emissão em duplicidade",
     "ID141240000456789", 135, kRegistrado, "Cancelamento registrado", "44555666000181", {2024, 3, 12, 9, 41, 29},
     "141240000456789", 41},
    {"procEventoNFe-cce-bom-uma-linha.xml", Forma::Bytes,
     "ID110110" "35240544555666000181550020000018771309182740" "02", 35, TpcnTipoAmbiente::taProducao,
     "44555666000181", k35, {2024, 5, 20, 16, 1, 58}, TpcnTpEvento::teCCe, 2, "Carta de Correcao", kCCe, "", "",
     "ID135240002987654", 135, kRegistrado, "Carta de Correção registrada", "77888999000181",
     {2024, 5, 20, 16, 2, 11}, "135240002987654", 35},
    {"procEventoNFe-cce-aspas-simples.xml", Forma::Bytes,
     "ID110110" "52240611222333000181550010000077301219384754" "01", 52, TpcnTipoAmbiente::taHomologacao,
     "11222333000181", k52, {2024, 6, 3, 8, 15, 0}, TpcnTpEvento::teCCe, 1, "Carta de Correcao",
     "Placa do veículo: correta é ABC1D23 & UF GO", "", "", "ID152240000031337", 135, kRegistrado,
     "Carta de Correção registrada", "", {2024, 6, 3, 8, 15, 4}, "152240000031337", 52},
    {"procEventoNFe-cce-win1252-sem-declaracao.xml", Forma::De1252,
     "ID110110" "41240311222333000181550010000045211845127367" "01", 41, TpcnTipoAmbiente::taProducao,
     "11222333000181", k41, {2024, 3, 11, 17, 20, 45}, TpcnTpEvento::teCCe, 1, "Carta de Correcao", kCCeParana, "",
     "", "ID141240000456001", 135, kRegistrado, "Carta de Correção registrada", "", {2024, 3, 11, 17, 20, 50},
     "141240000456001", 41},
    {"procEventoNFe-cce-iso8859-1.xml", Forma::Bytes,
     "ID110110" "41240311222333000181550010000045211845127367" "01", 41, TpcnTipoAmbiente::taProducao,
     "11222333000181", k41, {2024, 3, 11, 17, 20, 45}, TpcnTpEvento::teCCe, 1, "Carta de Correcao", kCCeParana, "",
     "", "ID141240000456001", 135, kRegistrado, "Carta de Correção registrada", "", {2024, 3, 11, 17, 20, 50},
     "141240000456001", 41},
    {"procEventoNFe-cce-utf16.xml", Forma::Bytes,
     "ID110110" "35240544555666000181550020000018771309182740" "02", 35, TpcnTipoAmbiente::taProducao,
     "44555666000181", k35, {2024, 5, 20, 16, 1, 58}, TpcnTpEvento::teCCe, 2, "Carta de Correcao", kCCe, "", "",
     "ID135240002987654", 135, kRegistrado, "Carta de Correção registrada", "77888999000181",
     {2024, 5, 20, 16, 2, 11}, "135240002987654", 35},
    {"procEventoNFe-canc-win1252-declarado-utf8.xml", Forma::De1252,
     "ID110111" "52240611222333000181550010000077301219384754" "01", 52, TpcnTipoAmbiente::taProducao,
     "11222333000181", k52, {2024, 6, 5, 13, 2, 33}, TpcnTpEvento::teCancelamento, 1, "Cancelamento", "",
     "152240000031001", "Operação não realizada: mercadoria devolvida na expedição", "ID152240000031442", 135,
     kRegistrado, "Cancelamento registrado", "", {2024, 6, 5, 13, 2, 35}, "152240000031442", 52},
    {"procEventoNFe-canc-cpf.xml", Forma::Bytes,
     "ID110111" "31240400052998224725559200000000151604271933" "01", 31, TpcnTipoAmbiente::taProducao,
     "52998224725", k31, {2024, 4, 29, 22, 3, 10}, TpcnTpEvento::teCancelamento, 1, "Cancelamento", "",
     "131240001112223", "Nota emitida com produtor rural errado", "ID131240001119999", 155,
     "Cancelamento homologado fora de prazo", "Cancelamento registrado", "11144477735", {2024, 4, 30, 9, 12, 44},
     "131240001119999", 31},
    {"procEventoNFe-ciencia-cOrgao91.xml", Forma::Bytes,
     "ID210210" "35240544555666000181550020000018771309182740" "01", 91, TpcnTipoAmbiente::taProducao,
     "77888999000181", k35, {2024, 5, 21, 9, 14, 58}, TpcnTpEvento::teManifDestCiencia, 1, "Ciencia da Operacao",
     "", "", "", "", 135, kRegistrado, "Ciencia da Operacao", "77888999000181", {2024, 5, 21, 10, 15, 0},
     "891240000765432", 91},
    {"envEvento-cce-emissor.xml", Forma::Bytes,
     "ID110110" "52240611222333000181550010000077301219384754" "03", 52, TpcnTipoAmbiente::taHomologacao,
     "11222333000181", k52, {2024, 6, 4, 11, 30, 0}, TpcnTpEvento::teCCe, 3, "Carta de Correcao",
     "Informações complementares: pedido nº 4512 do cliente", "", "", "", 0, "", "", "", {0, 0, 0, 0, 0, 0},
     "", 0},
    {"evento-canc-nfce-assinado.xml", Forma::Bytes,
     "ID110111" "43240277888999000181650010000000991716253480" "01", 43, TpcnTipoAmbiente::taProducao,
     "77888999000181", k43, {2024, 2, 15, 19, 45, 3}, TpcnTpEvento::teCancelamento, 1, "Cancelamento", "",
     "143240000998877", "Cliente desistiu da compra após a emissão", "", 0, "", "", "", {0, 0, 0, 0, 0, 0}, "",
     0},
};
// clang-format on

void PrintTo(const Caso& c, std::ostream* os) { *os << c.arquivo; }

std::string Bytes(const Caso& c) {
    return quorlen::test::ReadFile(quorlen::test::FixturePath(std::string("nfe/eventos/") + c.arquivo));
}

std::string TextoEmMemoria(const Caso& c) {
    const std::string bytes = Bytes(c);
    switch (c.forma) {
        case Forma::Bytes:
            return bytes;
        case Forma::De1252:
            return quorlen::platform::Windows1252ToUtf8(bytes);
    }
    return bytes;
}

std::string Elemento(const std::string& tag, const std::string& valor) {
    return "<" + tag + ">" + valor + "</" + tag + ">";
}

std::string TextoCondUso() {
    TDetEvento det;
    det.DefinirxCondUso("");
    return det.xCondUso();
}

// Everything the workbench and the event web service take from the item.
void Confere(const Caso& c, const TEventoNFe& eventos) {
    ASSERT_EQ(eventos.Evento.Count(), 1);
    const TInfEventoCollectionItem& item = eventos.Evento.Items(0);
    const TInfEvento& ev = item.InfEvento;
    EXPECT_EQ(ev.id, c.id);
    EXPECT_EQ(ev.cOrgao, c.cOrgao);
    EXPECT_EQ(ev.tpAmb, c.tpAmb);
    EXPECT_EQ(ev.CNPJ, c.autor);
    EXPECT_EQ(ev.chNFe, c.chNFe);
    EXPECT_DOUBLE_EQ(ev.dhEvento, c.dhEvento.Valor());
    EXPECT_EQ(ev.tpEvento, c.tpEvento);
    EXPECT_EQ(ev.nSeqEvento, c.nSeqEvento);
    EXPECT_EQ(ev.versaoEvento, "1.00");
    EXPECT_EQ(ev.detEvento.descEvento, c.descEvento);
    EXPECT_EQ(ev.detEvento.xCorrecao, c.xCorrecao);
    EXPECT_EQ(ev.detEvento.nProt, c.nProtCancelado);
    EXPECT_EQ(ev.detEvento.xJust, c.xJust);
    // Correction letters carry the official conditions; other kinds have none
    // and get the same fixed text.
    EXPECT_EQ(ev.detEvento.xCondUso(), TextoCondUso());

    // Every file's event is signed, bare, stored with its answer or in a
    // request: its Signature is the one beside its infEvento.
    EXPECT_EQ(item.signature.URI, std::string("#") + c.id);
    EXPECT_EQ(item.signature.DigestValue, "q3Zk1pG0mC9wE1pF3xq7yJkY8bM=");
    EXPECT_EQ(item.signature.SignatureValue.substr(0, 12), "Xk3Jt0pW9rVh");
    // A wrapped certificate keeps its inner line breaks, as the parser
    // normalises them; one written on one line stays so.
    EXPECT_EQ(quorlen::platform::ReplaceAll(item.signature.X509Certificate, "\n", ""),
              "MIIDdzCCAl+gAwIBAgIIQ2VydEZha2UwDQYJKoZIhvcNAQELBQAwWzELMAkGA1UEBhMCQlI=");
    EXPECT_EQ(item.signature.X509Certificate.find('\r'), std::string::npos);

    const TRetInfEvento& ret = item.RetInfEvento;
    EXPECT_EQ(ret.Id, c.retId);
    EXPECT_EQ(ret.cStat, c.cStat);
    EXPECT_EQ(ret.xMotivo, c.xMotivo);
    EXPECT_EQ(ret.xEvento, c.xEvento);
    EXPECT_EQ(ret.CNPJDest, c.CNPJDest);
    EXPECT_DOUBLE_EQ(ret.dhRegEvento, c.dhRegEvento.Valor());
    EXPECT_EQ(ret.nProt, c.nProt);
    EXPECT_EQ(ret.cOrgao, c.retcOrgao);
    if (c.cStat == 0) {
        EXPECT_EQ(ret.XML, "");
        EXPECT_EQ(ret.chNFe, "");
        return;
    }
    EXPECT_EQ(ret.chNFe, c.chNFe);
    EXPECT_EQ(ret.tpEvento, c.tpEvento);
    EXPECT_EQ(ret.nSeqEvento, c.nSeqEvento);
    // The answer's own infEvento, in UTF-8 whatever the file's encoding.
    EXPECT_EQ(ret.XML.rfind("<infEvento", 0), 0U) << ret.XML;
    EXPECT_EQ(ret.XML.substr(ret.XML.size() - 12), "</infEvento>") << ret.XML;
    EXPECT_NE(ret.XML.find(Elemento("nProt", c.nProt)), std::string::npos) << ret.XML;
    EXPECT_NE(ret.XML.find(Elemento("xMotivo", c.xMotivo)), std::string::npos) << ret.XML;
    EXPECT_NE(ret.XML.find(Elemento("xEvento", c.xEvento)), std::string::npos) << ret.XML;
    EXPECT_EQ(ret.XML.find("<evento"), std::string::npos) << ret.XML;
}

class EventoArquivosReais : public testing::TestWithParam<Caso> {};

// The fixtures hold what the authority would accept: valid keys and documents.
TEST_P(EventoArquivosReais, FixtureCarriesValidKeyAndAuthor) {
    const Caso& c = GetParam();
    EXPECT_TRUE(quorlen::common::ChaveAcessoValida(c.chNFe));
    const std::string autor = c.autor;
    EXPECT_TRUE(autor.size() == 14 ? quorlen::common::CNPJValido(autor) : quorlen::common::CPFValido(autor)) << autor;
}

TEST_P(EventoArquivosReais, EachFileReadsFromDisk) {
    const Caso& c = GetParam();
    TEventoNFe eventos;
    EXPECT_TRUE(eventos.LerXML(quorlen::test::FixturePath(std::string("nfe/eventos/") + c.arquivo)));
    Confere(c, eventos);
}

TEST_P(EventoArquivosReais, EachTextReadsFromMemoryAndIsKeptAsGiven) {
    const Caso& c = GetParam();
    const std::string texto = TextoEmMemoria(c);
    TEventoNFe eventos;
    EXPECT_TRUE(eventos.LerXMLFromString(texto));
    Confere(c, eventos);
    EXPECT_EQ(eventos.Evento.Items(0).XML, texto);
}

std::string NomeDoCaso(const testing::TestParamInfo<Caso>& info) {
    std::string nome;
    for (const char* p = info.param.arquivo; *p != '\0' && *p != '.'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) nome += *p;
    }
    return nome;
}

INSTANTIATE_TEST_SUITE_P(Arquivos, EventoArquivosReais, testing::ValuesIn(kCasos), NomeDoCaso);

// The item keeps the file's text as the string list hands it over, in UTF-8:
// a UTF-8 byte-order mark is gone and every line, the last one included, ends
// in CR LF.
TEST(EventoArquivosReaisTexto, FileTextIsKeptInUtf8WithCrLfLines) {
    const auto lido = [](const std::string& arquivo) {
        TEventoNFe eventos;
        eventos.LerXML(quorlen::test::FixturePath("nfe/eventos/" + arquivo));
        return eventos.Evento.Items(0).XML;
    };
    const auto bytes = [](const std::string& arquivo) {
        return quorlen::test::ReadFile(quorlen::test::FixturePath("nfe/eventos/" + arquivo));
    };
    EXPECT_EQ(lido("procEventoNFe-cce-bom-uma-linha.xml"),
              bytes("procEventoNFe-cce-bom-uma-linha.xml").substr(3) + "\r\n");
    EXPECT_EQ(lido("procEventoNFe-canc-sefaz-crlf.xml"), bytes("procEventoNFe-canc-sefaz-crlf.xml"));
    EXPECT_EQ(lido("procEventoNFe-canc-cpf.xml"),
              quorlen::platform::ReplaceAll(bytes("procEventoNFe-canc-cpf.xml"), "\n", "\r\n"));
    EXPECT_EQ(lido("procEventoNFe-cce-win1252-sem-declaracao.xml"),
              quorlen::platform::Windows1252ToUtf8(bytes("procEventoNFe-cce-win1252-sem-declaracao.xml")));
}

// A UTF-16 file becomes UTF-8 text, and its declaration has to say so, or the
// text kept with the event could not be parsed again.
TEST(EventoArquivosReaisTexto, Utf16FileIsKeptAsUtf8WithItsDeclarationToMatch) {
    TEventoNFe eventos;
    EXPECT_TRUE(eventos.LerXML(quorlen::test::FixturePath("nfe/eventos/procEventoNFe-cce-utf16.xml")));
    const std::string& xml = eventos.Evento.Items(0).XML;
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<procEventoNFe ", 0), 0U) << xml.substr(0, 80);
    EXPECT_TRUE(quorlen::platform::IsValidUtf8(xml));
    TEventoNFe outra;
    EXPECT_TRUE(outra.LerXMLFromString(xml));
    EXPECT_EQ(outra.Evento.Items(0).InfEvento.detEvento.xCorrecao, kCCe);
}

// Blank lines before the declaration (left by mail clients and editors) are
// dropped, since the parser accepts the declaration only at the very start.
TEST(EventoArquivosReaisTexto, BlankLinesBeforeTheDeclarationAreDropped) {
    const auto original =
        quorlen::test::ReadFile(quorlen::test::FixturePath("nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml"));
    const auto pasta = quorlen::test::MakeTempDir("evento-linhas");
    const auto arquivo = pasta / "evento.xml";
    std::ofstream(arquivo, std::ios::binary) << "\r\n\r\n  " << original;
    TEventoNFe eventos;
    EXPECT_TRUE(eventos.LerXML(arquivo));
    EXPECT_EQ(eventos.Evento.Items(0).XML, original);
    std::filesystem::remove_all(pasta);
}

}  // namespace
