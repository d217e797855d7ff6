// The device-library drivers against the emulator: what each command sends
// and what the component makes of the answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/sat/drivers/SATDinamico.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "platform/Base64.h"
#include "platform/CodePage.h"
#include "tests/cfe_sat/sat/SatNoEmulador.h"
#include "tests/cfe_sat/support/CFeModelos.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using sat::EDAZoSATErro;
using sat::TDAZoSAT;
using sat::TDAZoSATModelo;

// Runs the SAT component against an emulated device library and checks both directions: the
// arguments the device received, and the state, files and log lines the component made of its
// answer. A test builds a SatNoEmulador, calls Inicializar, runs a command on t.sat and then reads
// the recorded arguments back from t.dispositivo. Script sets the answer for one export, so it
// comes before the command that is to receive it. Answers are bar-separated, with the session
// first and a five-digit return code second. Text reaches the device in Windows-1252 and comes
// back to the caller as UTF-8, so expected values depend on the side being checked.
const std::string kCupom = ReadFile(FixturePath("cfe/cfe-dispositivo-assinado.xml"));
// Like the coupon above, this is read during static initialisation and kept as the whole file, so
// comparisons with XMLOriginal and with saved files are byte for byte.
const std::string kCancelamento = ReadFile(FixturePath("cfe/CFeCanc-dispositivo.xml"));
// The activation code as the device receives it.
const std::string kCodigo1252 = platform::Utf8ToWindows1252(kCodigoAtivacao);

// Drops everything up to and including the first "?>". The text must hold a declaration, because
// the result of find is not checked.
std::string SemDeclaracao(const std::string& xml) { return xml.substr(xml.find("?>") + 2); }

// The same sale runs once for each calling convention, with identical expectations for arguments,
// loaded coupon, files and log. The steps build on each other: the files are named from the sale,
// the session and the returned coupon, so a wrong answer also shows up in the paths.
TEST(TDAZoSATDinamico, ASaleSendsTheSaleDataAndLoadsTheCouponTheDeviceReturns) {
    // Deduction turns both names into const char*, which gives the two pairs one common type
    // although the literals differ in length. The braced list needs that to compile.
    for (const auto& [modelo, nome] : {std::pair{TDAZoSATModelo::satDinamico_cdecl, "Emulador_SAT_Dinamico_cdecl"},
                                       std::pair{TDAZoSATModelo::satDinamico_stdcall, "Emulador_SAT_Dinamico"}}) {
        SCOPED_TRACE(nome);
        SatNoEmulador t(modelo);
        EXPECT_EQ(t.sat.ModeloStr(), nome);
        sat::TDAZoSATConfigArquivos& arquivos = t.sat.ConfigArquivos();
        // SalvarEnvio and SalvarCFe turn on the sent and the received file. The three Separar
        // switches each add one folder level, in the order CNPJ, year, month, which gives
        // 30291465000100/2024/03 for the sale.
        arquivos.SalvarEnvio = true;
        arquivos.SalvarCFe = true;
        arquivos.SepararPorCNPJ = true;
        arquivos.SepararPorAno = true;
        arquivos.SetSepararPorMes(true);
        t.sat.Inicializar();
        PreencherCFeSimples(t.sat.CFe());

        const std::string resposta = t.sat.EnviarDadosVenda();

        // The fixture is stored without a declaration, so the expected text puts the UTF-8 one in
        // front, as the component must do before sending.
        const std::string dadosVenda =
            std::string(common::kDeclaracaoUTF8) + ReadFile(FixturePath("cfe/cfe-simples-dadosvenda.xml"));
        // Arguments are counted from 0 in the order of the library call: session, activation code,
        // then the command's own data.
        EXPECT_EQ(t.dispositivo.Argument("EnviarDadosVenda", 0), "123");
        EXPECT_EQ(t.dispositivo.Argument("EnviarDadosVenda", 1), kCodigo1252);
        EXPECT_EQ(t.dispositivo.Argument("EnviarDadosVenda", 2), dadosVenda);
        EXPECT_EQ(resposta, t.sat.RespostaComando());
        // Only the start is compared, because the coupon follows the empty fields as a long
        // encoded text. The code 06000 in the answer becomes the number 6000 in Resposta.
        EXPECT_TRUE(resposta.starts_with("123|06000|0000|Emitido com sucesso + conteúdo notas.|||")) << resposta;
        EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 6000);
        EXPECT_FALSE(t.sat.AguardandoResposta());

        EXPECT_EQ(t.sat.CFe().infCFe.ID, kChaveCupom);
        EXPECT_EQ(t.sat.CFe().ide.nCFe, 87);
        EXPECT_EQ(t.sat.CFe().XMLOriginal(), kCupom) << "the device's coupon gets the UTF-8 declaration";

        // The sent file is written before a key exists, so its name is built from the time
        // 20240310143000 and the session 123 padded to six digits. The received file is named
        // after the coupon's key. The CNPJ folders differ as well: 30291465000100 for the sale,
        // 27345678000162 once the device's coupon has been loaded.
        const fs::path enviado = t.pasta / "enviados/30291465000100/2024/03/AD20240310143000-000123-env.xml";
        const fs::path recebido =
            t.pasta / "vendas/27345678000162/2024/03" / ("AD" + std::string(kChaveCupom) + ".xml");
        EXPECT_EQ(ReadFile(enviado), dadosVenda);
        EXPECT_EQ(ReadFile(recebido), kCupom);
        EXPECT_TRUE(Registrado(t.log, "NumeroSessao: 123 - Comando: EnviarDadosVenda( " + dadosVenda + " )"));
        EXPECT_TRUE(Registrado(t.log, "  Gravando XML Venda enviado: " + enviado.string()));
        EXPECT_TRUE(Registrado(t.log, "  Inicio do Envio"));
        // An elapsed time of exactly zero can be expected only because the clock stands still
        // during the test.
        EXPECT_TRUE(Registrado(t.log, "  Tempo de Processamento: 0.000 segundos"));
        EXPECT_TRUE(Registrado(t.log, "NumeroSessao: 123 - Resposta:123|06000|0000|"));
        EXPECT_TRUE(Registrado(t.log, "  Gravando XML Venda recebido: " + recebido.string()));
    }
}

// Counterpart of the sale above, where the component had to add the declaration to the coupon.
// Here the coupon already has one, and a second must not be put in front.
TEST(TDAZoSATDinamico, ACouponThatDeclaresItselfIsLoadedAsItCame) {
    SatNoEmulador t;
    t.sat.Inicializar();
    // The coupon is the seventh field: session, code, 0000, message and two empty fields come
    // before it. An answer that ends earlier is refused for code 06000.
    t.dispositivo.Script("EnviarDadosVenda", "123|06000|0000|Emitido|||" + platform::EncodeBase64(kCupom));
    t.sat.EnviarDadosVenda("<CFe/>");
    EXPECT_EQ(t.dispositivo.Argument("EnviarDadosVenda", 2), std::string(common::kDeclaracaoUTF8) + "<CFe/>");
    EXPECT_EQ(t.sat.CFe().XMLOriginal(), kCupom);
    EXPECT_EQ(t.sat.CFe().infCFe.ID, kChaveCupom);
}

// The overload without arguments takes both the key and the cancellation data from the coupon
// loaded in the component, so that coupon has to be set before the call.
TEST(TDAZoSATDinamico, TheCancellationSendsTheReducedFormAndLoadsTheDevicesAnswer) {
    SatNoEmulador t;
    t.sat.ConfigArquivos().SalvarEnvio = true;
    t.sat.ConfigArquivos().SalvarCFeCanc = true;
    t.sat.Inicializar();
    t.sat.CFe().SetXMLString(kCupom);

    t.sat.CancelarUltimaVenda();

    // The reduced form names the sale in chCanc and carries only the software house's CNPJ, its
    // signature and the till number, here padded to 003. The emit, dest and total groups are sent
    // empty but must be present.
    const std::string reduzida =
        std::string(common::kDeclaracaoUTF8) + "<CFeCanc><infCFe chCanc=\"CFe" + kChaveCupom +
        "\"><ide><CNPJ>18407251000150</CNPJ>"
        "<signAC>U0dFIGFwbGljYXRpdm8gY29tZXJjaWFsIGRlIHRlc3Rl</signAC><numeroCaixa>003</numeroCaixa></ide>"
        "<emit></emit><dest></dest><total></total></infCFe></CFeCanc>";
    EXPECT_EQ(t.dispositivo.Argument("CancelarUltimaVenda", 1), kCodigo1252);
    // The device gets the key with its CFe prefix, while file names and infCFe.ID use the bare
    // digits.
    EXPECT_EQ(t.dispositivo.Argument("CancelarUltimaVenda", 2), "CFe" + std::string(kChaveCupom));
    EXPECT_EQ(t.dispositivo.Argument("CancelarUltimaVenda", 3), reduzida);
    // The cancellation has no key of its own until the device answers, so the sent file bears the
    // key of the cancelled sale. The received file below bears the new key.
    EXPECT_EQ(ReadFile(t.pasta / "enviados" / ("ADC" + std::string(kChaveCupom) + "-env.xml")), reduzida);

    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 7000);
    EXPECT_EQ(t.sat.CFeCanc().infCFe.ID, kChaveCancelamento);
    EXPECT_EQ(t.sat.CFeCanc().XMLOriginal(), kCancelamento);
    EXPECT_EQ(ReadFile(t.pasta / "cancelamentos" / ("ADC" + std::string(kChaveCancelamento) + ".xml")),
              kCancelamento);
}

// Text made only of blanks or line breaks counts as missing, not just the empty string.
TEST(TDAZoSATDinamico, CancellingNeedsAKeyAndData) {
    SatNoEmulador t;
    t.sat.Inicializar();
    EXPECT_EQ(Erro([&] { t.sat.CancelarUltimaVenda(" ", "<CFeCanc/>"); }), "Parâmetro: \"chave\" não informado");
    EXPECT_THROW(t.sat.CancelarUltimaVenda("CFe1", "  "), EDAZoSATErro);
    EXPECT_THROW(t.sat.EnviarDadosVenda(" \r\n"), EDAZoSATErro);
    // A sum of zero shows that the arguments are checked before the library is called, so a
    // refused call leaves no trace on the device.
    EXPECT_EQ(t.dispositivo.Calls("CancelarUltimaVenda") + t.dispositivo.Calls("EnviarDadosVenda"), 0);
}

// One answer fills two objects: Status gets the device's state and Rede gets the network settings
// reported with it.
TEST(TDAZoSATDinamico, TheStatusFillsStatusAndTheNetworkSettings) {
    SatNoEmulador t;
    t.sat.Inicializar();
    t.sat.ConsultarStatusOperacional();

    const sat::TDAZoSATStatus& s = t.sat.Status();
    EXPECT_EQ(s.NSERIE, "900004019");
    EXPECT_EQ(s.LAN_MAC, "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(s.STATUS_LAN, sat::TDAZoSATStatusLan::lanCONECTADO);
    EXPECT_EQ(s.NIVEL_BATERIA, sat::TDAZoSATNivelBateria::batMEDIO);
    EXPECT_EQ(s.MT_TOTAL, "4 Gbytes");
    EXPECT_EQ(s.MT_USADA, "12 Mbytes");
    EXPECT_EQ(s.DH_ATUAL, platform::EncodeDateTime(2024, 3, 15, 10, 15, 30));
    EXPECT_EQ(s.VER_SB, "01.00.00");
    EXPECT_EQ(s.VER_LAYOUT, "0.08");
    EXPECT_EQ(s.ULTIMO_CFe, "000087");
    EXPECT_EQ(s.LISTA_INICIAL, "000001");
    EXPECT_EQ(s.LISTA_FINAL, "000087");
    EXPECT_EQ(s.DH_CFe, platform::EncodeDateTime(2024, 3, 15, 10, 15, 30));
    EXPECT_EQ(s.DH_ULTIMA, platform::EncodeDateTime(2024, 3, 15, 10, 10, 0));
    // The certificate dates equal plain dates, that is midnight with no time part, whereas the
    // other moments keep their time of day.
    EXPECT_EQ(s.CERT_EMISSAO, platform::EncodeDate(2023, 1, 1));
    EXPECT_EQ(s.CERT_VENCIMENTO, platform::EncodeDate(2028, 1, 1));
    EXPECT_EQ(s.ESTADO_OPERACAO, sat::TDAZoSATEstadoOperacao::opDESBLOQUEADO);
    const sat::TRede& r = t.sat.Rede();
    EXPECT_EQ(r.tipoLan, sat::TTipoLan::lanIPFIX);
    EXPECT_EQ(r.lanIP, "192.168.0.20");
    EXPECT_EQ(r.lanMask, "255.255.255.0");
    EXPECT_EQ(r.lanGW, "192.168.0.1");
    EXPECT_EQ(r.lanDNS1, "8.8.8.8");
    EXPECT_EQ(r.lanDNS2, "8.8.4.4");
}

// The tail of the answer shifts by one place when LISTA_FINAL is absent, so the component has to
// go by the number of fields. The first case has all 28 fields and serves as the control, while
// the other two have 27.
TEST(TDAZoSATDinamico, AStatusOfTwentySevenFieldsHasNoLastListEntry) {
    struct Caso {
        const char* fim;
        const char* listaFinal;
        // Zero is the expected value when the text in the answer is not a date.
        platform::TDateTime dhCFe;
        sat::TDAZoSATEstadoOperacao estado;
    };
    // The shared front of the answer holds 21 fields. The first tail adds seven and makes 28, so
    // 000087 is the last list entry. The others add six and make 27, so the field after 000001 is
    // already DH_CFe and LISTA_FINAL stays empty. The state may come as a number, where 2 means
    // opBLOQUEIO_CONTRIBUINTE, or as a name in either letter case.
    const Caso casos[] = {
        {"000001|000087|20240315101530|20240315101000|20230101000000|20280101000000|2", "000087",
         platform::EncodeDateTime(2024, 3, 15, 10, 15, 30), sat::TDAZoSATEstadoOperacao::opBLOQUEIO_CONTRIBUINTE},
        {"000001|20240316080000|20240315101000|20230101000000|20280101000000|bloqueio_sefaz", "",
         platform::EncodeDateTime(2024, 3, 16, 8, 0, 0), sat::TDAZoSATEstadoOperacao::opBLOQUEIO_SEFAZ},
        {"000001|ontem|20240315101000|20230101000000|20280101000000|DESBLOQUEADO", "", 0,
         sat::TDAZoSATEstadoOperacao::opDESBLOQUEADO},
    };
    for (const Caso& caso : casos) {
        // A fresh component for each case keeps values left by an earlier answer from satisfying
        // the checks.
        SatNoEmulador t;
        t.sat.Inicializar();
        t.dispositivo.Script("ConsultarStatusOperacional",
                             "123|10000|Resposta com Sucesso.|||900004019|DHCP|||||||NAO_CONECTADO|BAIXO|4 Gbytes|"
                             "12 Mbytes|20240315101530|01.00.00|0.08|000087|" +
                                 std::string(caso.fim));
        t.sat.ConsultarStatusOperacional();
        SCOPED_TRACE(caso.fim);
        EXPECT_EQ(t.sat.Status().LISTA_INICIAL, "000001");
        EXPECT_EQ(t.sat.Status().LISTA_FINAL, caso.listaFinal);
        EXPECT_EQ(t.sat.Status().DH_CFe, caso.dhCFe);
        EXPECT_EQ(t.sat.Status().ESTADO_OPERACAO, caso.estado);
        EXPECT_EQ(t.sat.Status().STATUS_LAN, sat::TDAZoSATStatusLan::lanNAO_CONECTADO);
        EXPECT_EQ(t.sat.Rede().tipoLan, sat::TTipoLan::lanDHCP);
    }
}

// A success code promises data in later fields. When those are missing the command must fail with
// its own name, the code and the number of fields found, instead of loading nothing unnoticed.
TEST(TDAZoSATDinamico, AnAnswerTooShortForItsCodeNamesTheCommand) {
    struct Caso {
        const char* exportacao;
        const char* resposta;
        std::function<void(TDAZoSAT&)> comando;
        const char* mensagem;
    };
    // An empty field after the last bar counts too: 123|06000|0000|Emitido|| has four filled and
    // two empty fields, hence 6 campos. The message shows the code as a number, so 06000 appears
    // as 6000.
    const Caso casos[] = {
        {"EnviarDadosVenda", "123|06000|0000|Emitido||", [](TDAZoSAT& s) { s.EnviarDadosVenda("<CFe/>"); },
         "EnviarDadosVenda: resposta do SAT com o código 6000 incompleta (6 campos)"},
        {"ConsultarStatusOperacional", "123|10000|Resposta com Sucesso.|||900004019",
         [](TDAZoSAT& s) { s.ConsultarStatusOperacional(); },
         "ConsultarStatusOperacional: resposta do SAT com o código 10000 incompleta (6 campos)"},
        {"ExtrairLogs", "123|15000|Transferência completa||",
         [](TDAZoSAT& s) {
             std::ostringstream log;
             s.ExtrairLogs(log);
         },
         "ExtrairLogs: resposta do SAT com o código 15000 incompleta (5 campos)"},
    };
    for (const Caso& caso : casos) {
        SatNoEmulador t;
        t.sat.Inicializar();
        // The answer is scripted in the device's encoding, since the component decodes it from
        // Windows-1252 before reading it.
        t.dispositivo.Script(caso.exportacao, platform::Utf8ToWindows1252(caso.resposta));
        EXPECT_EQ(Erro([&] { caso.comando(t.sat); }), caso.mensagem);
        // The waiting state must end even when the command leaves by an exception, or the
        // component would seem busy from then on.
        EXPECT_FALSE(t.sat.AguardandoResposta());
    }
}

// Follows the path of a sale with two differences: the data is sent as given, without a
// declaration, and both file names carry -teste.
TEST(TDAZoSATDinamico, TheEndToEndTestLoadsTheCouponAndSavesBothFiles) {
    SatNoEmulador t;
    t.sat.ConfigArquivos().SalvarEnvio = true;
    t.sat.ConfigArquivos().SalvarCFe = true;
    t.sat.Inicializar();

    t.sat.TesteFimAFim("<CFe><infCFe versaoDadosEnt=\"0.08\"/></CFe>");

    EXPECT_EQ(t.dispositivo.Argument("TesteFimAFim", 2), "<CFe><infCFe versaoDadosEnt=\"0.08\"/></CFe>");
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 9000);
    EXPECT_EQ(t.sat.CFe().infCFe.ID, kChaveCupom);
    EXPECT_EQ(ReadFile(t.pasta / "enviados/AD20240310143000-000123-teste-env.xml"),
              "<CFe><infCFe versaoDadosEnt=\"0.08\"/></CFe>");
    // The saved file holds the coupon without the declaration, unlike the file of a real sale.
    // With no Separar switch turned on here, it lies directly in vendas.
    EXPECT_EQ(ReadFile(t.pasta / "vendas" / ("AD" + std::string(kChaveCupom) + "-teste.xml")), SemDeclaracao(kCupom));
    EXPECT_TRUE(Registrado(t.log, "NumeroSessao: 123 - Comando: TesteFimAFim(<CFe>"));
    EXPECT_TRUE(Registrado(t.log, "  Gravando XML TesteFimAFim enviado: "));
}

// The three overloads differ in encoding: the stream receives the device's bytes untouched, while
// the lines and the file are converted to UTF-8.
TEST(TDAZoSATDinamico, ExtrairLogsGivesTheDevicesLogAsBytesLinesOrAFile) {
    SatNoEmulador t;
    t.sat.Inicializar();
    // The last literal is split after \xed because a hexadecimal escape takes in all the hex
    // digits that follow, and both letters of "da" are such digits.
    const std::string bytes =
        "20240315101530|SAT|info|Equipamento iniciado\r\n20240315101531|SAT|info|Sess\xe3o 000087 conclu\xed" "da\r\n";

    std::ostringstream fluxo;
    t.sat.ExtrairLogs(fluxo);
    EXPECT_EQ(fluxo.str(), bytes);

    // The old entry shows that the list is replaced and not appended to. Two lines ending in CRLF
    // give two entries, with no empty one at the end.
    std::vector<std::string> linhas{"antiga"};
    t.sat.ExtrairLogs(linhas);
    EXPECT_EQ(linhas, (std::vector<std::string>{"20240315101530|SAT|info|Equipamento iniciado",
                                                "20240315101531|SAT|info|Sessão 000087 concluída"}));

    t.sat.ExtrairLogs(t.pasta / "sat.log");
    EXPECT_EQ(ReadFile(t.pasta / "sat.log"), platform::Windows1252ToUtf8(bytes));
    EXPECT_THROW(t.sat.ExtrairLogs(fs::path()), EDAZoSATErro);

    // Code 15001 is not the success code, so the short answer raises no error. The list still
    // holds the two lines from before and has to come back empty.
    t.dispositivo.Script("ExtrairLogs", "456|15001|Falha na transferência|||");
    t.sat.ExtrairLogs(linhas);
    EXPECT_TRUE(linhas.empty()) << "an answer without the log gives none";
}

// The same sentence is sent in two code pages and must read the same after decoding, both in the
// returned text and in Resposta.
TEST(TDAZoSATDinamico, AnswersAreReadInTheConfiguredCodePageAndAPageWithoutDecoderIsRefused) {
    const std::string mensagem = "SAT em operação, sessão concluída";
    const struct {
        uint16_t pagina;
        // The accented letters have different bytes in each page: ã is c6 in 850 and e3 in 28591.
        // The literals are split before "da" so that those letters do not become part of the
        // escape.
        const char* bytes;
    } casos[] = {
        {850, "SAT em opera\x87\xc6o, sess\xc6o conclu\xa1" "da"},
        {28591, "SAT em opera\xe7\xe3o, sess\xe3o conclu\xed" "da"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pagina);
        SatNoEmulador t;
        t.sat.Config().SetPaginaDeCodigo(caso.pagina);
        t.sat.Inicializar();
        t.dispositivo.Script("ConsultarSAT", std::string("123|08000|") + caso.bytes + "|||");
        EXPECT_EQ(t.sat.ConsultarSAT(), "123|08000|" + mensagem + "|||");
        EXPECT_EQ(t.sat.Resposta().mensagemRetorno, mensagem);

        // A refused page must leave the earlier one in force, which the second command proves by
        // decoding the same bytes again. That command has session 456, the next number drawn.
        EXPECT_EQ(Erro([&] { t.sat.Config().SetPaginaDeCodigo(28602); }), "Página de código não suportada: 28602");
        t.dispositivo.Script("ConsultarSAT", std::string("456|08000|") + caso.bytes + "|||");
        EXPECT_EQ(t.sat.ConsultarSAT(), "456|08000|" + mensagem + "|||") << "the page stays as it was";
    }
}

// Checks position, encoding and number of arguments for each listed command, as well as the return
// code at the head of the answer.
TEST(TDAZoSATDinamico, EachCommandPassesItsArgumentsInTheDevicesOrder) {
    struct Caso {
        const char* exportacao;
        std::function<std::string(TDAZoSAT&)> comando;
        std::vector<std::string> argumentos;
        const char* codigo;
    };
    const std::string c = kCodigo1252;
    // CNPJs go out as digits only, so two of them separated by a blank join into 28 digits.
    // Numbers are compared as text. TrocarCodigoDeAtivacao sends the new code twice, the second
    // time as its confirmation, and uses the configured activation code when its first argument is
    // empty.
    const Caso casos[] = {
        {"AssociarAssinatura",
         [](TDAZoSAT& s) { return s.AssociarAssinatura("18.407.251/0001-50 30291465000100", "Assinatura"); },
         {"123", c, "1840725100015030291465000100", "Assinatura"}, "13000"},
        {"AtivarSAT", [](TDAZoSAT& s) { return s.AtivarSAT(1, "30.291.465/0001-00", 35); },
         {"123", "1", c, "30291465000100", "35"}, "04000"},
        {"AtualizarSoftwareSAT", [](TDAZoSAT& s) { return s.AtualizarSoftwareSAT(); }, {"123", c}, "14000"},
        {"BloquearSAT", [](TDAZoSAT& s) { return s.BloquearSAT(); }, {"123", c}, "16000"},
        {"DesbloquearSAT", [](TDAZoSAT& s) { return s.DesbloquearSAT(); }, {"123", c}, "17000"},
        {"ComunicarCertificadoICPBRASIL", [](TDAZoSAT& s) { return s.ComunicarCertificadoICPBRASIL("MIIC Ção"); },
         {"123", c, "MIIC \xc7\xe3o"}, "05000"},
        {"ConsultarSAT", [](TDAZoSAT& s) { return s.ConsultarSAT(); }, {"123"}, "08000"},
        {"ConsultarNumeroSessao", [](TDAZoSAT& s) { return s.ConsultarNumeroSessao(42); }, {"123", c, "42"},
         "11003"},
        {"TrocarCodigoDeAtivacao", [](TDAZoSAT& s) { return s.TrocarCodigoDeAtivacao("", 1, "NovoCódigo"); },
         {"123", c, "1", "NovoC\xf3" "digo", "NovoC\xf3" "digo"}, "18000"},
        {"TrocarCodigoDeAtivacao", [](TDAZoSAT& s) { return s.TrocarCodigoDeAtivacao("Emergência", 2, "N"); },
         {"123", "Emerg\xeancia", "2", "N", "N"}, "18000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.exportacao);
        SatNoEmulador t;
        t.sat.Inicializar();
        const std::string resposta = caso.comando(t.sat);
        EXPECT_EQ(t.dispositivo.Calls(caso.exportacao), 1);
        for (size_t i = 0; i < caso.argumentos.size(); ++i)
            EXPECT_EQ(t.dispositivo.Argument(caso.exportacao, static_cast<int>(i)), caso.argumentos[i]) << i;
        // One place past the expected arguments there must be nothing, which catches a command
        // that passes too many.
        EXPECT_EQ(t.dispositivo.Argument(caso.exportacao, static_cast<int>(caso.argumentos.size())), std::nullopt);
        // Ten characters cover the session with its bar (4), the code (5) and the next bar (1).
        EXPECT_EQ(resposta.substr(0, 10), std::string("123|") + caso.codigo + "|");
        EXPECT_TRUE(platform::IsValidUtf8(resposta)) << "the answer is decoded from Windows-1252";
    }
}

// Without an argument the XML is generated from Rede. With an argument the given text goes to the
// device unchanged, and Rede is updated from it.
TEST(TDAZoSATDinamico, TheNetworkConfigurationSendsRedeOrReadsTheGivenDataIntoIt) {
    SatNoEmulador t;
    t.sat.Inicializar();
    t.sat.Rede().tipoLan = sat::TTipoLan::lanPPPoE;
    t.sat.Rede().usuario = "loja";
    t.sat.Rede().senha = "segredo-da-rede";
    t.sat.ConfigurarInterfaceDeRede();
    EXPECT_EQ(t.dispositivo.Argument("ConfigurarInterfaceDeRede", 2), t.sat.Rede().AsXMLString());

    const std::string dados =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><tipoInter>ETHE</tipoInter><tipoLan>IPFIX</tipoLan>"
        "<lanIP>10.0.0.5</lanIP><proxy>0</proxy></config>";
    t.sat.ConfigurarInterfaceDeRede(dados);
    EXPECT_EQ(t.dispositivo.Argument("ConfigurarInterfaceDeRede", 2), dados);
    EXPECT_EQ(t.sat.Rede().tipoLan, sat::TTipoLan::lanIPFIX);
    EXPECT_EQ(t.sat.Rede().lanIP, "10.0.0.5");
}

// Masking may touch only the log: the device must receive the real values, while the file shows
// asterisks in their place.
TEST(TDAZoSATDinamico, NoSecretReachesTheLogFile) {
    SatNoEmulador t;
    t.sat.ArqLOG = (t.pasta / "sat.log").string();
    t.sat.Inicializar();
    t.sat.Rede().tipoInter = sat::TTipoInterface::infWIFI;
    t.sat.Rede().SSID = "Loja";
    t.sat.Rede().codigo = "chaveDoWifi";
    t.sat.Rede().proxy = 1;
    t.sat.Rede().proxy_ip = "10.0.0.9";
    t.sat.Rede().proxy_senha = "senhaDoProxy";

    t.sat.ConfigurarInterfaceDeRede();
    t.sat.TrocarCodigoDeAtivacao("codigoVelho", 1, "codigoNovo");
    // An empty first argument is logged as empty, so the line still shows that the configured code
    // was used, without revealing it.
    t.sat.TrocarCodigoDeAtivacao("", 1, "outroNovo");

    EXPECT_NE(t.dispositivo.Argument("ConfigurarInterfaceDeRede", 2)->find("<codigo>chaveDoWifi</codigo>"),
              std::string::npos) << "the device gets the secrets";
    const std::string arquivo = ReadFile(t.pasta / "sat.log");
    for (const char* segredo : {"chaveDoWifi", "senhaDoProxy", "codigoVelho", "codigoNovo", "outroNovo"})
        EXPECT_EQ(arquivo.find(segredo), std::string::npos) << segredo;
    EXPECT_NE(arquivo.find("<codigo>****</codigo>"), std::string::npos);
    EXPECT_NE(arquivo.find("<proxy_senha>****</proxy_senha>"), std::string::npos);
    EXPECT_NE(arquivo.find("<SSID>Loja</SSID>"), std::string::npos) << "the rest of the line keeps its shape";
    // The commands draw sessions in turn, so this second one is logged under 456. The old and the
    // new code are both masked, while the option between them stays readable.
    EXPECT_NE(
        arquivo.find("10/03/24 14:30:00:000 - NumeroSessao: 456 - Comando: TrocarCodigoDeAtivacao(****, 1, **** )"),
        std::string::npos);
    EXPECT_NE(arquivo.find("Comando: TrocarCodigoDeAtivacao(, 1, **** )"), std::string::npos);
}

}  // namespace
}  // namespace quorlen::test
