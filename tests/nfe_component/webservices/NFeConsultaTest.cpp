// The consultation by key against a loopback tax authority: the key, where
// the call goes, and what an answer does to the matching document and to the
// folders.
#include "fiscal/nfe_component/webservices/NFeConsulta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// The key and digest of the signed fixture NFe-55-v400-valida.xml.
constexpr const char* kChave = "35240111222333000181550010000001231407192834";
// Three different numbers, so that an assertion on a protocol also tells where it came from: the
// authorisation, the 110111 event or the 110112 event.
constexpr const char* kProtAutorizacao = "135240000000101";
constexpr const char* kProtCancelamento = "135240000000202";
constexpr const char* kProtSubstituicao = "135240000000303";
const std::string kServico = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4";

// The reason text stays the same for any cStat, so a test that passes 101 changes only the status.
// digVal has to equal the DigestValue in the loaded note's signature, or the consultation raises.
std::string Protocolo(int cStat, const std::string& digVal, const std::string& nProt = kProtAutorizacao,
                      const std::string& chave = kChave) {
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + chave +
           "</chNFe><dhRecbto>2024-01-15T10:21:00-03:00</dhRecbto><nProt>" + nProt + "</nProt><digVal>" + digVal +
           "</digVal><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
}

// An event with its registration; idEvento "" leaves the event without its
// Id, as no authority should send it.
std::string Evento(const std::string& tpEvento, const std::string& nProt, const std::string& dhRegEvento,
                   const std::string& idEvento, const std::string& chave = kChave) {
    // The leading blank belongs to the attribute, so the tag comes out as <infEvento> or as
    // <infEvento Id="..."> with nothing else to adjust.
    const std::string id = idEvento.empty() ? "" : " Id=\"" + idEvento + "\"";
    // The element declares no namespace of its own and takes it from the retConsSitNFe around it.
    // The nProt inside detEvento is the authorisation being cancelled, while the nProt argument
    // goes into retEvento. A search for a cancellation number therefore finds the registration and
    // not the request.
    return "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento" + id +
           "><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + chave +
           "</chNFe><dhEvento>2024-02-01T09:00:00-03:00</dhEvento><tpEvento>" + tpEvento +
           "</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
           "<descEvento>Cancelamento</descEvento><nProt>" +
           kProtAutorizacao +
           "</nProt><xJust>Pedido cancelado pelo cliente</xJust></detEvento></infEvento>"
           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
           "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#" +
           idEvento +
           "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
           "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
           "<DigestValue>ZGlnZXN0ZGVjYW5j</DigestValue></Reference></SignedInfo>"
           "<SignatureValue>YXNzaW5hdHVyYQ==</SignatureValue><KeyInfo><X509Data>"
           "<X509Certificate>Y2VydGlmaWNhZG8=</X509Certificate></X509Data></KeyInfo></Signature></evento>"
           "<retEvento versao=\"1.00\"><infEvento Id=\"ID" +
           nProt +
           "\"><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
           "<xMotivo>Evento " +
           tpEvento + " registrado</xMotivo><chNFe>" + chave + "</chNFe><tpEvento>" + tpEvento +
           "</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>" + dhRegEvento + "</dhRegEvento><nProt>" + nProt +
           "</nProt></infEvento></retEvento></procEventoNFe>";
}

// Joins the type, the 44-digit key and the sequence: for 110111 the result is "ID110111", the key
// and "01". The final 01 agrees with the nSeqEvento of 1 that Evento writes.
std::string IdEvento(const std::string& tpEvento) { return "ID" + tpEvento + kChave + "01"; }

// corpo goes after chNFe, where the layout expects the protocol first and then the events, so
// callers must join them in that order. The dhRecbto here differs from the times of the protocol
// and of the events, which lets a test see which one the service kept.
std::string RetConsSit(int cStat, const std::string& xMotivo, const std::string& corpo = "",
                       const std::string& chave = kChave) {
    return "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo +
           "</xMotivo><cUF>35</cUF><dhRecbto>2024-03-01T08:00:00-03:00</dhRecbto><chNFe>" + chave + "</chNFe>" + corpo +
           "</retConsSitNFe>";
}

// Wraps the reply only after Responder has checked it, since the schema describes the inner
// element and not the SOAP envelope.
std::string Envelope(const std::string& retorno) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><env:Envelope "
           "xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<env:Body><ns2:nfeResultMsg xmlns:ns2=\"" +
           kServico + "\">" + retorno + "</ns2:nfeResultMsg></env:Body></env:Envelope>";
}

// Every file under the folder, as paths relative to it.
std::set<std::string> Arquivos(const fs::path& pasta) {
    // A set gives the same order on each run and lets a test compare the whole content of a folder
    // at once, so an unexpected extra file fails as surely as a missing one.
    std::set<std::string> nomes;
    // The iterator would throw on a folder that is not there, and a folder not yet created or
    // already removed by a test simply counts as empty.
    if (!fs::exists(pasta)) return nomes;
    // Directories are skipped, so a folder created without a file in it does not show in the
    // result.
    for (const auto& entrada : fs::recursive_directory_iterator(pasta))
        if (entrada.is_regular_file()) nomes.insert(fs::relative(entrada.path(), pasta).string());
    return nomes;
}

class NFeConsultaTest : public ::testing::Test {
protected:
    // The three output folders lie under the component's own folder, so a single listing of that
    // folder shows whatever a consultation wrote, wherever it went.
    NFeConsultaTest() {
        auto& conf = nfe().Configuracoes();
        conf.Arquivos().PathNFe = (componente_.pasta / "nfe").string();
        conf.Arquivos().PathEvento = (componente_.pasta / "eventos").string();
        conf.Arquivos().SetPathSalvar((componente_.pasta / "salvar").string());
        conf.Arquivos().Salvar = true;
        conf.Geral().Salvar = false;
        // The configured state differs from the key's state on purpose: the keys begin with 35 and
        // have to reach the SP sections, so a call that followed the configuration would end in an
        // RJ section.
        conf.WebServices().SetUF("RJ");
        // Each section gets an address that ends in its own name, for instance /NFe_SP_H, so the
        // path of a recorded request tells which section was chosen.
        for (const char* secao : {"NFe_SP_H", "NFe_RJ_H", "NFCe_SP_H", "NFe_SVC-AN_H", "NFe_SVC-RS_H"}) {
            // The heading must go in before its two version lines, because the list reads like an
            // INI file and entries belong to the heading above them.
            conf.WebServices().Params.push_back("[" + std::string(secao) + "]");
            for (const char* versao : {"3.10", "4.00"})
                conf.WebServices().Params.push_back("NfeConsultaProtocolo_" + std::string(versao) + "=" +
                                                    servidor_.Url("/" + std::string(secao)));
        }
    }

    nfecomp::TDAZoNFe& nfe() { return componente_.nfe; }
    // The tests set the key through one call and read the results through later ones, so they
    // depend on getting the same service object each time.
    nfecomp::TNFeConsulta& Consulta() { return nfe().WebServices().Consulta(); }

    // The reply the authority gives from now on; it must stand against the
    // layout of the reply unless the test says otherwise.
    void Responder(const std::string& retorno, bool conformeLeiaute = true) {
        // A failed check is reported but does not stop the test, and the reply is printed with it,
        // so a mistake in the test's own XML is not taken for one in the service.
        if (conformeLeiaute) {
            EXPECT_EQ(SchemaErrors(retorno, "retConsSitNFe_v4.00.xsd"), "") << retorno;
        }
        // The server's handler reads resposta_ under the same mutex, as it may run on another
        // thread than the test.
        const std::lock_guard<std::mutex> trava(mutex_);
        resposta_ = Envelope(retorno);
    }

    // Clears the set first, so that Items(0) is the note just read and carries nothing from an
    // earlier consultation. References obtained from a previous call must not be used after this
    // one.
    nfecomp::NotaFiscal& CarregarTexto() {
        nfe().NotasFiscais().Clear();
        nfe().NotasFiscais().LoadFromString(Fixture("NFe-55-v400-valida.xml"));
        return nfe().NotasFiscais().Items(0);
    }

    // Sets both inputs on each call, so an ExtrairEventos left on by an earlier consultation
    // cannot leak into the next. The results stay in the service and are read there afterwards.
    bool Consultar(bool extrairEventos = false) {
        Consulta().SetNFeChave(kChave);
        Consulta().ExtrairEventos = extrairEventos;
        return Consulta().Executar();
    }

    fs::path PastaNFe() const { return componente_.pasta / "nfe"; }
    fs::path PastaEventos() const { return componente_.pasta / "eventos"; }

    // The order of these members matters. They are destroyed from last to first, so the component
    // goes before the server it calls, and the server before the reply and the mutex its handler
    // uses.
    std::mutex mutex_;
    std::string resposta_;
    // The reply is read when the request arrives, so a test can change it between two
    // consultations without restarting the server.
    LoopbackHttpsServer servidor_{[this](const RecordedRequest&, size_t) {
        const std::lock_guard<std::mutex> trava(mutex_);
        // The HTTP status is 200 even for a rejection, which the service has to recognise by the
        // cStat in the body.
        return ScriptedReply(200, resposta_);
    }};
    ComponenteNFe componente_;
};

// The order of the steps matters. An empty key passes at first because it equals the initial
// value, but the same empty key is refused at the end, when a valid one is already stored.
TEST_F(NFeConsultaTest, TheKeyKeepsItsDigitsAndAnInvalidKeyLeavesTheOldOne) {
    nfecomp::TNFeConsulta& consulta = Consulta();
    consulta.SetNFeChave("");
    EXPECT_EQ(consulta.NFeChave(), "") << "the same (empty) value is not checked again";
    // Blanks and dots are dropped, and the 44 digits that remain are what is checked and stored.
    consulta.SetNFeChave("3524 0111.2223.3300.0181 5500 1000 0001 2314 0719 2834");
    EXPECT_EQ(consulta.NFeChave(), kChave);
    // The first has a wrong check digit, 5 instead of 4, the second has 43 digits because the last
    // one is cut off, and the third is empty.
    for (const std::string& invalida : {std::string("35240111222333000181550010000001231407192835"),
                                        std::string("3524011122233300018155001000000123140719283"), std::string("")}) {
        EXPECT_EQ(Mensagem([&] { consulta.SetNFeChave(invalida); }), "Chave \"" + invalida + "\" inválida.");
        EXPECT_EQ(consulta.NFeChave(), kChave);
    }
}

TEST_F(NFeConsultaTest, TheCallGoesToTheKeysStateAndModelOrToTheContingencyService) {
    // One rejection serves every case, since the loop looks at the request that was sent and not
    // at the effect of the answer.
    Responder(RetConsSit(217, "Rejeição: NF-e não consta na base de dados da SEFAZ"));
    struct Caso {
        std::string chave;
        common::TpcnTipoEmissao forma;
        std::string secao;
    };
    // An NFC-e key of the same issuer and state.
    std::string nfce = std::string(kChave).replace(20, 2, "65");
    // Changing the model from 55 to 65 makes the old check digit wrong, and SetNFeChave would
    // refuse the key. The digit is computed again over the first 43 digits and goes from 4 to 7.
    int digito = 0;
    ASSERT_TRUE(common::CalcularDigitoChaveAcessoDFe(digito, nfce.substr(0, 43)));
    nfce.back() = static_cast<char>('0' + digito);
    // The two contingency cases use the same key as the first one, so only the form of emission
    // can account for their different addresses.
    const Caso casos[] = {
        {kChave, common::TpcnTipoEmissao::teNormal, "/NFe_SP_H"},
        {nfce, common::TpcnTipoEmissao::teNormal, "/NFCe_SP_H"},
        {kChave, common::TpcnTipoEmissao::teSVCAN, "/NFe_SVC-AN_H"},
        {kChave, common::TpcnTipoEmissao::teSVCRS, "/NFe_SVC-RS_H"},
    };
    for (const Caso& caso : casos) {
        nfe().Configuracoes().Geral().FormaEmissao = caso.forma;
        Consulta().SetNFeChave(caso.chave);
        // Status 217 makes Executar return false, yet the request has been sent and recorded by
        // then.
        EXPECT_FALSE(Consulta().Executar());
        const RecordedRequest pedido = servidor_.Requests().back();
        EXPECT_EQ(pedido.target, caso.secao);
        EXPECT_EQ(Consulta().URL, servidor_.Url(caso.secao));
        // The message is compared as one piece, so the order of its fields, its namespace and its
        // version are checked together with the key.
        EXPECT_NE(pedido.body.find("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
                                   "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" +
                                   caso.chave + "</chNFe></consSitNFe>"),
                  std::string::npos)
            << pedido.body;
        // SOAP 1.2 carries the action as a parameter of the content type and not in a header of
        // its own.
        EXPECT_EQ(pedido.Header("Content-Type"),
                  "application/soap+xml; charset=utf-8; action=\"" + kServico + "/nfeConsultaNF\"");
    }

    // Layout 3.10 carries the state in the SOAP header: the key's, not the
    // configured one.
    nfe().Configuracoes().Geral().FormaEmissao = common::TpcnTipoEmissao::teNormal;
    nfe().Configuracoes().Geral().VersaoDF = nfe::TpcnVersaoDF::ve310;
    // The loop ended with another key object set and a contingency form, so both the form and the
    // key are put back before this last call.
    Consulta().SetNFeChave(kChave);
    EXPECT_FALSE(Consulta().Executar());
    // 35 is the start of the key; the configured RJ would have given 33.
    EXPECT_NE(servidor_.Requests().back().body.find("<cUF>35</cUF><versaoDados>3.10</versaoDados>"), std::string::npos);
    EXPECT_EQ(Consulta().Servico, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeConsulta2");
    EXPECT_EQ(Consulta().cStat, 217);
    EXPECT_EQ(Consulta().Msg, "Rejeição: NF-e não consta na base de dados da SEFAZ");
}

TEST_F(NFeConsultaTest, AnAuthorisedDocumentLoadedFromTextBecomesAnNfeProcSavedInTheNFeFolder) {
    nfecomp::NotaFiscal& nota = CarregarTexto();
    // The digest comes from the loaded note itself, so the protocol matches it whatever the
    // fixture contains.
    const std::string digest = nota.NFe().signature.DigestValue;
    // With an empty digest the comparison in the service would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(digest.empty());
    Responder(RetConsSit(100, "Autorizado o uso da NF-e", Protocolo(100, digest)));

    ASSERT_TRUE(Consultar());
    EXPECT_EQ(Consulta().Protocolo, kProtAutorizacao);
    EXPECT_EQ(Consulta().Msg, "Autorizado o uso da NF-e");
    EXPECT_EQ(Consulta().protNFe().digVal, digest);
    EXPECT_EQ(nota.NFe().procNFe.nProt, kProtAutorizacao);
    EXPECT_EQ(nota.cStat(), 100);
    // rfind with position 0 can match only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(nota.XMLOriginal().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"", 0), 0u);
    EXPECT_NE(nota.XMLOriginal().find("<nProt>" + std::string(kProtAutorizacao) + "</nProt>"), std::string::npos);
    EXPECT_EQ(SchemaErrors(nota.XMLOriginal(), "procNFe_v4.00.xsd"), "");
    // The reply has no events, so no -NFeDFe.xml appears beside the note, and RetNFeDFe stays
    // empty below.
    EXPECT_EQ(Arquivos(componente_.pasta), (std::set<std::string>{"nfe/" + std::string(kChave) + "-nfe.xml"}));
    EXPECT_EQ(ReadFile(PastaNFe() / (std::string(kChave) + "-nfe.xml")), nota.XMLOriginal());
    EXPECT_TRUE(Consulta().RetNFeDFe.empty());
}

TEST_F(NFeConsultaTest, ADocumentLoadedFromAFileElsewhereIsWrittenBackAndUnderItsStandardName) {
    // The test works on a copy, because the consultation writes the protocol back into the file
    // the note was loaded from and would otherwise change the fixture.
    const fs::path entrada = componente_.pasta / "entrada" / "nota.xml";
    fs::create_directories(entrada.parent_path());
    fs::copy_file(FixturePath("nfe/NFe-55-v400-valida.xml"), entrada);
    nfe().NotasFiscais().LoadFromFile(entrada.string());
    nfecomp::NotaFiscal& nota = nfe().NotasFiscais().Items(0);
    Responder(RetConsSit(100, "Autorizado o uso da NF-e", Protocolo(100, nota.NFe().signature.DigestValue)));

    ASSERT_TRUE(Consultar());
    // Loading from a file adds a second target: the source keeps its own name, and the NFe folder
    // gets the copy named after the key. Both must hold the same text as the note in memory.
    EXPECT_EQ(Arquivos(componente_.pasta),
              (std::set<std::string>{"entrada/nota.xml", "nfe/" + std::string(kChave) + "-nfe.xml"}));
    EXPECT_EQ(ReadFile(entrada), nota.XMLOriginal());
    EXPECT_EQ(ReadFile(PastaNFe() / (std::string(kChave) + "-nfe.xml")), nota.XMLOriginal());
    EXPECT_NE(nota.XMLOriginal().find("<protNFe"), std::string::npos);
}

TEST_F(NFeConsultaTest, ACancelledDocumentIsRebuiltOnlyWhenAskedAndTheLastCancellationWins) {
    const std::string dois = Evento("110111", kProtCancelamento, "2024-02-01T09:00:05-03:00", IdEvento("110111")) +
                             Evento("110112", kProtSubstituicao, "2024-02-02T10:00:05-03:00", IdEvento("110112"));
    // salva stands for two things that go together here: the note's XML changes, and the files
    // appear in the NFe folder.
    struct Caso {
        bool atualizarCancelado;
        int cStatProtocolo;
        bool salva;
        int cStatNota;
        std::string nProtNota;
    };
    // The flag matters when the protocol is not an authorisation: with 101 and the flag on, the
    // note is rebuilt and takes the number of the last cancellation, and with the flag off its
    // nProt stays empty.
    const Caso casos[] = {
        // A protocol that is no authorisation changes nothing but the status.
        {false, 101, false, 101, ""},
        {true, 101, true, 101, kProtSubstituicao},
        // The authorisation of a cancelled document is attached anyway.
        {false, 100, true, 100, kProtAutorizacao},
    };
    for (const Caso& caso : casos) {
        // Files left by the previous case would make the check for a missing file fail.
        fs::remove_all(PastaNFe());
        nfecomp::NotaFiscal& nota = CarregarTexto();
        const std::string original = nota.XMLOriginal();
        nfe().Configuracoes().Geral().AtualizarXMLCancelado = caso.atualizarCancelado;
        // The status of the reply is 101 in each case; what varies is the status inside the
        // protocol, and the note ends with the latter.
        Responder(RetConsSit(101, "Cancelamento de NF-e homologado",
                             Protocolo(caso.cStatProtocolo, nota.NFe().signature.DigestValue) + dois));

        EXPECT_TRUE(Consultar());
        // The service reports the last cancellation in every case, even when the note itself keeps
        // the authorisation's number or none.
        EXPECT_EQ(Consulta().Protocolo, kProtSubstituicao);
        const auto registro = [&](int i) {
            return Consulta().procEventoNFe().Items(i).RetEventoNFe.retEvento.Items(0).RetInfEvento.dhRegEvento;
        };
        // The two times have to differ, or the next check could not tell which event supplied
        // DhRecbto.
        EXPECT_NE(registro(0), registro(1));
        EXPECT_EQ(Consulta().DhRecbto, registro(1));
        EXPECT_EQ(Consulta().Msg, "Evento 110112 registrado");
        EXPECT_EQ(Consulta().procEventoNFe().Count(), 2);
        EXPECT_EQ(nota.cStat(), caso.cStatNota);
        EXPECT_EQ(nota.NFe().procNFe.nProt, caso.nProtNota);
        // The original was taken after the reload and before the call, so equality means that the
        // consultation left the text untouched.
        EXPECT_EQ(nota.XMLOriginal() == original, !caso.salva);
        const std::string arquivo = std::string(kChave) + "-nfe.xml";
        EXPECT_EQ(fs::exists(PastaNFe() / arquivo), caso.salva);
        if (caso.salva) {
            EXPECT_EQ(ReadFile(PastaNFe() / arquivo), nota.XMLOriginal());
            const std::string dfe = ReadFile(PastaNFe() / (std::string(kChave) + "-NFeDFe.xml"));
            EXPECT_EQ(dfe, Consulta().RetNFeDFe);
            EXPECT_EQ(dfe.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\"><NFe", 0),
                      0u);
            // Both events go, exactly as received, into one outer procEventoNFe with version 4.00,
            // in the order of the reply.
            EXPECT_NE(dfe.find("</procNFe><procEventoNFe versao=\"4.00\">" + dois + "</procEventoNFe></NFeDFe>"),
                      std::string::npos);
        }
    }
}

TEST_F(NFeConsultaTest, ExtractedEventsGetOneFileEachAndAnEventWithoutIdTheTimeStamp) {
    // The fixed time 08:30:15 on 1 March 2024 becomes the name 20240301083015 for the event
    // without an Id further down.
    const FixedClock relogio(platform::EncodeDateTime(2024, 3, 1, 8, 30, 15));
    nfecomp::NotaFiscal& nota = CarregarTexto();
    const std::string cancelamento =
        Evento("110111", kProtCancelamento, "2024-02-01T09:00:05-03:00", IdEvento("110111"));
    Responder(RetConsSit(101, "Cancelamento de NF-e homologado",
                         Protocolo(100, nota.NFe().signature.DigestValue) + cancelamento));
    ASSERT_TRUE(Consultar(true));
    // substr(2) drops the letters ID, so the file name begins with the event type, followed by the
    // key and 01.
    const std::string nomeEvento = "eventos/" + IdEvento("110111").substr(2) + "-procEventoNFe.xml";
    EXPECT_EQ(Arquivos(componente_.pasta),
              (std::set<std::string>{"nfe/" + std::string(kChave) + "-nfe.xml",
                                     "nfe/" + std::string(kChave) + "-NFeDFe.xml", nomeEvento}));
    const std::string evento = ReadFile(componente_.pasta / nomeEvento);
    // The outer tag is written anew, with version 4.00 and the namespace that the event had
    // inherited from the reply. From <evento onwards the text is the received one, character by
    // character, so the signed part is not rewritten.
    EXPECT_EQ(evento,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"4.00\" "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
                  cancelamento.substr(cancelamento.find("<evento ")));

    // An event without Id (which the layout does not allow) is named by the
    // clock; one with a blank in its end tag is an event all the same, as a
    // parser reads it, and is named by its Id.
    fs::remove_all(PastaEventos());
    nfecomp::NotaFiscal& outra = CarregarTexto();
    const std::string semId = Evento("110110", "135240000000404", "2024-02-03T11:00:00-03:00", "");
    std::string comBranco = Evento("110110", "135240000000505", "2024-02-04T11:00:00-03:00", IdEvento("110110"));
    // The blank goes just before the final bracket, giving </procEventoNFe >, which is well-formed
    // XML. A search for the exact end tag would miss it.
    comBranco.insert(comBranco.size() - 1, " ");
    Responder(RetConsSit(100, "Autorizado o uso da NF-e",
                         Protocolo(100, outra.NFe().signature.DigestValue) + semId + comBranco),
              false);
    ASSERT_TRUE(Consultar(true));
    EXPECT_EQ(Arquivos(PastaEventos()), (std::set<std::string>{"20240301083015-procEventoNFe.xml",
                                                               IdEvento("110110").substr(2) + "-procEventoNFe.xml"}));
}

// Extraction is asked for here too, so the empty folders show that a rejection stops the events as
// well as the note.
TEST_F(NFeConsultaTest, ARejectionLeavesTheDocumentAndTheFoldersAlone) {
    nfecomp::NotaFiscal& nota = CarregarTexto();
    const std::string original = nota.XMLOriginal();
    Responder(RetConsSit(217, "Rejeição: NF-e não consta na base de dados da SEFAZ"));
    EXPECT_FALSE(Consultar(true));
    EXPECT_EQ(Consulta().Msg, "Rejeição: NF-e não consta na base de dados da SEFAZ");
    EXPECT_EQ(nota.XMLOriginal(), original);
    // The status stays 0: unlike a cancellation, a rejection is not copied into the note.
    EXPECT_EQ(nota.cStat(), 0);
    EXPECT_EQ(Arquivos(componente_.pasta), std::set<std::string>{});
}

TEST_F(NFeConsultaTest, ADigestThatDiffersEvenOnlyInLetterCaseRaisesAndChangesNothing) {
    nfecomp::NotaFiscal& nota = CarregarTexto();
    const std::string original = nota.XMLOriginal();
    std::string outro = nota.NFe().signature.DigestValue;
    // Base64 distinguishes upper from lower case, so changing one letter gives another digest of
    // the same length that still passes the schema.
    const auto letra = std::find_if(outro.begin(), outro.end(), [](char c) { return platform::IsLetter(c); });
    ASSERT_NE(letra, outro.end());
    *letra = static_cast<char>(std::islower(static_cast<unsigned char>(*letra)) ? std::toupper(*letra)
                                                                                : std::tolower(*letra));
    Responder(RetConsSit(100, "Autorizado o uso da NF-e", Protocolo(100, outro)));
    // The exception has to come before the first change, which is why the note's XML, status and
    // protocol and the folders are all checked after it.
    EXPECT_EQ(Mensagem([&] { Consultar(true); }),
              "\r\nDigestValue do documento " + std::string(kChave) + " não confere.");
    EXPECT_EQ(nota.XMLOriginal(), original);
    EXPECT_EQ(nota.cStat(), 0);
    EXPECT_TRUE(nota.NFe().procNFe.nProt.empty());
    EXPECT_EQ(Arquivos(componente_.pasta), std::set<std::string>{});
}

// A reply, a protocol or a cancellation of another key is never the loaded
// note's: a reply or protocol raises before anything of the note changes, a
// cancellation is left out with a line in the log.
TEST_F(NFeConsultaTest, NothingOfAnotherKeyIsAttachedToTheNoteAndTheServiceSaysWhy) {
    // Differs from kChave in the document number, 124 instead of 123, and in the last digit.
    const std::string outra = "35240111222333000181550010000001241407192830";
    std::vector<std::string> log;
    nfe().OnGerarLog = [&](const std::string& linha, bool&) { log.push_back(linha); };
    // With this on, a cancellation may rebuild the note, so the third case would show the foreign
    // number if the event were accepted.
    nfe().Configuracoes().Geral().AtualizarXMLCancelado = true;
    struct Caso {
        const char* nome;
        std::string resposta;
        std::string erro;
        std::string linha;
        int cStatNota;
        std::string nProtNota;
    };
    // Each case loads the same fixture again, so one digest fits them all and no case fails for a
    // differing digest.
    const std::string digest = CarregarTexto().NFe().signature.DigestValue;
    // A case fills either erro, when the consultation must raise, or linha, when it must succeed
    // and only log. In the third the note gets the number of its own protocol, where an accepted
    // cancellation would have supplied its own.
    const Caso casos[] = {
        {"a protocol", RetConsSit(100, "Autorizado o uso da NF-e", Protocolo(100, digest, kProtAutorizacao, outra)),
         "\r\nO protocolo de autorização (protNFe) da resposta é da chave \"" + outra + "\", não da chave da nota (" +
             kChave + "): o protocolo não foi anexado",
         "", 0, ""},
        {"the reply", RetConsSit(100, "Autorizado o uso da NF-e", Protocolo(100, digest), outra),
         "\r\nA resposta da consulta é da chave \"" + outra + "\", não da chave da nota (" + kChave +
             "): nada foi anexado à nota",
         "", 0, ""},
        {"a cancellation",
         RetConsSit(101, "Cancelamento de NF-e homologado",
                    Protocolo(101, digest) + Evento("110111", kProtCancelamento, "2024-02-01T09:00:05-03:00",
                                                    "ID110111" + outra + "01", outra)),
         "",
         "O cancelamento (retEvento) da resposta é da chave \"" + outra + "\", não da chave consultada (" + kChave +
             "): não foi considerado",
         101, kProtAutorizacao},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        fs::remove_all(PastaNFe());
        log.clear();
        nfecomp::NotaFiscal& nota = CarregarTexto();
        const std::string original = nota.XMLOriginal();
        Responder(caso.resposta);
        // The inner check runs only if nothing is thrown; Mensagem then returns the fixed text
        // that stands for no exception.
        EXPECT_EQ(Mensagem([&] { EXPECT_TRUE(Consultar()); }), caso.erro.empty() ? "(nada lançado)" : caso.erro);
        EXPECT_EQ(nota.cStat(), caso.cStatNota);
        EXPECT_EQ(nota.NFe().procNFe.nProt, caso.nProtNota);
        EXPECT_NE(nota.NFe().procNFe.chNFe, outra);
        if (!caso.erro.empty()) {
            EXPECT_EQ(nota.XMLOriginal(), original);
            EXPECT_EQ(Arquivos(componente_.pasta), std::set<std::string>{});
            // The same message reaches the log as its last line, with ERRO: in front, including
            // the line break the message starts with.
            EXPECT_EQ(log.back(), "ERRO: " + caso.erro);
        } else {
            EXPECT_NE(std::find(log.begin(), log.end(), caso.linha), log.end());
            EXPECT_EQ(nota.XMLOriginal().find(kProtCancelamento), std::string::npos);
        }
    }
}

TEST_F(NFeConsultaTest, TheComponentConsultsAKeyWithAnEmptySetAndSavesOnlyTheEvents) {
    // A note is loaded first to show that consulting by an explicit key empties the set.
    CarregarTexto();
    const std::string cancelamento =
        Evento("110111", kProtCancelamento, "2024-02-01T09:00:05-03:00", IdEvento("110111"));
    // The reply has events but no protocol, and with no note in the set nothing goes to the NFe
    // folder.
    Responder(RetConsSit(101, "Cancelamento de NF-e homologado", cancelamento));
    EXPECT_TRUE(nfe().Consultar(kChave, true));
    EXPECT_EQ(nfe().NotasFiscais().Count(), 0);
    EXPECT_EQ(Consulta().Protocolo, kProtCancelamento);
    EXPECT_EQ(Arquivos(componente_.pasta),
              (std::set<std::string>{"eventos/" + IdEvento("110111").substr(2) + "-procEventoNFe.xml"}));

    // The set is still empty from the call above, so there is neither a key nor a note to take one
    // from.
    EXPECT_EQ(Mensagem([&] { nfe().Consultar(); }), "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");

    // Without a key every document of the set is consulted by its own.
    const size_t antes = servidor_.Requests().size();
    CarregarTexto();
    nfe().NotasFiscais().LoadFromString(Fixture("NFe-55-v400-valida.xml"));
    EXPECT_TRUE(nfe().Consultar());
    // The same document is in the set twice and is consulted twice: equal keys are not merged into
    // one request.
    EXPECT_EQ(servidor_.Requests().size(), antes + 2);
    EXPECT_EQ(nfe().NotasFiscais().Count(), 2);
}

}  // namespace
}  // namespace quorlen::test
