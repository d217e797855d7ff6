/*
 * Lets the tests compare whole configurations instead of single settings. Retrato lists a
 * configuration as "name=value" lines and PreencherTudo fills one with values that differ from the
 * defaults, so a test can fill a source, copy it and compare the two listings. A setting added to
 * the configuration needs a row in Retrato and a value in PreencherTudo, or a copy that forgets it
 * goes unnoticed. The listing goes through the getters, so it shows values after padding, trimming
 * and fallbacks.
 */
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"

#include <functional>
#include <utility>

namespace quorlen::test {
namespace {

// Gives the position of the enumerator, not the code used in documents: the default Ambiente lists
// as 1 while AmbienteCodigo lists as 2. Reordering an enumeration therefore changes the expected
// listings.
template <class E>
std::string Ord(E valor) {
    return std::to_string(static_cast<int>(valor));
}

std::string Bool(bool valor) { return valor ? "true" : "false"; }

}  // namespace

// Reading can leave a mark on a configuration that has an owner: a path default such as
// IniServicos is worked out on the first read and then kept. Set whatever the default depends on
// before calling this.
std::vector<std::string> Retrato(const nfecomp::TConfiguracoesNFe& conf) {
    const auto& g = conf.Geral();
    const auto& w = conf.WebServices();
    const auto& c = conf.Certificados();
    const auto& a = conf.Arquivos();
    const auto& r = conf.RespTec();
    // The two lists are flattened so that each setting stays on one line. The separator follows
    // every item, so an empty list gives an empty value and the two Params lines of PreencherTudo
    // give "[NFe_MG_P]|Usar=NFe_SVRS_P|".
    std::string ordenacao;
    for (const auto& item : a.OrdenacaoPath()) ordenacao += item.GetDisplayName() + ";";
    std::string params;
    for (const auto& linha : w.Params) params += linha + "|";

    // The order of the rows is part of the result, because the defaults test compares position by
    // position. The names matter too: the Assign test finds three of the rows by name. Derived
    // codes are listed beside their settings, so a setting and its code are checked together.
    const std::pair<const char*, std::string> campos[] = {
        {"SessaoIni", conf.SessaoIni()},
        {"ChaveCryptINI", conf.ChaveCryptINI},
        {"Geral.SSLLib", Ord(g.SSLLib())},
        {"Geral.SSLCryptLib", Ord(g.SSLCryptLib())},
        {"Geral.SSLHttpLib", Ord(g.SSLHttpLib())},
        {"Geral.SSLXmlSignLib", Ord(g.SSLXmlSignLib())},
        {"Geral.FormaEmissao", Ord(g.FormaEmissao)},
        {"Geral.FormaEmissaoCodigo", std::to_string(g.FormaEmissaoCodigo())},
        {"Geral.Salvar", Bool(g.Salvar)},
        {"Geral.ExibirErroSchema", Bool(g.ExibirErroSchema)},
        {"Geral.FormatoAlerta", g.FormatoAlerta()},
        {"Geral.RetirarAcentos", Bool(g.RetirarAcentos)},
        {"Geral.RetirarEspacos", Bool(g.RetirarEspacos)},
        {"Geral.IdentarXML", Bool(g.IdentarXML)},
        {"Geral.ValidarDigest", Bool(g.ValidarDigest)},
        {"Geral.ModeloDF", Ord(g.ModeloDF())},
        {"Geral.ModeloDFCodigo", std::to_string(g.ModeloDFCodigo())},
        {"Geral.VersaoDF", Ord(g.VersaoDF)},
        {"Geral.AtualizarXMLCancelado", Bool(g.AtualizarXMLCancelado)},
        {"Geral.IdCSC", g.IdCSC()},
        {"Geral.CSC", g.CSC()},
        {"Geral.VersaoQRCode", Ord(g.VersaoQRCode)},
        {"Geral.CamposFatObrigatorios", Bool(g.CamposFatObrigatorios)},
        {"Geral.ForcarGerarTagRejeicao938", Ord(g.ForcarGerarTagRejeicao938)},
        {"Geral.ForcarGerarTagRejeicao906", Ord(g.ForcarGerarTagRejeicao906)},
        {"WebServices.UF", w.UF()},
        {"WebServices.UFCodigo", std::to_string(w.UFCodigo())},
        {"WebServices.Ambiente", Ord(w.Ambiente)},
        {"WebServices.AmbienteCodigo", std::to_string(w.AmbienteCodigo())},
        {"WebServices.Visualizar", Bool(w.Visualizar)},
        {"WebServices.ProxyHost", w.ProxyHost()},
        {"WebServices.ProxyPort", w.ProxyPort()},
        {"WebServices.ProxyUser", w.ProxyUser()},
        {"WebServices.ProxyPass", w.ProxyPass()},
        {"WebServices.AguardarConsultaRet", std::to_string(w.AguardarConsultaRet)},
        {"WebServices.Tentativas", std::to_string(w.Tentativas())},
        {"WebServices.IntervaloTentativas", std::to_string(w.IntervaloTentativas())},
        {"WebServices.AjustaAguardaConsultaRet", Bool(w.AjustaAguardaConsultaRet)},
        {"WebServices.Salvar", Bool(w.Salvar)},
        {"WebServices.Params", params},
        {"WebServices.TimeOut", std::to_string(w.TimeOut())},
        {"WebServices.TimeOutPorThread", Bool(w.TimeOutPorThread())},
        {"WebServices.QuebradeLinha", w.QuebradeLinha},
        {"WebServices.TimeZoneConf.ModoDeteccao", Ord(w.TimeZoneConf.ModoDeteccao)},
        {"WebServices.TimeZoneConf.TimeZoneStr", w.TimeZoneConf.TimeZoneStr},
        {"WebServices.SSLType", Ord(w.SSLType())},
        {"WebServices.ResourceName", w.ResourceName},
        {"Certificados.URLPFX", c.URLPFX()},
        {"Certificados.ArquivoPFX", c.ArquivoPFX()},
        {"Certificados.DadosPFX", c.DadosPFX()},
        {"Certificados.NumeroSerie", c.NumeroSerie()},
        {"Certificados.Senha", c.Senha()},
        {"Certificados.VerificarValidade", Bool(c.VerificarValidade)},
        {"Arquivos.PathSalvar", a.PathSalvar()},
        {"Arquivos.PathSchemas", a.PathSchemas()},
        {"Arquivos.IniServicos", a.IniServicos()},
        {"Arquivos.Salvar", Bool(a.Salvar)},
        {"Arquivos.AdicionarLiteral", Bool(a.AdicionarLiteral)},
        {"Arquivos.SepararPorCNPJ", Bool(a.SepararPorCNPJ)},
        {"Arquivos.SepararPorIE", Bool(a.SepararPorIE)},
        {"Arquivos.SepararPorModelo", Bool(a.SepararPorModelo)},
        {"Arquivos.SepararPorAno", Bool(a.SepararPorAno)},
        {"Arquivos.SepararPorMes", Bool(a.SepararPorMes())},
        {"Arquivos.SepararPorDia", Bool(a.SepararPorDia())},
        {"Arquivos.OrdenacaoPath", ordenacao},
        {"Arquivos.DownloadDFe.PathDownload", a.DownloadDFe.PathDownload},
        {"Arquivos.DownloadDFe.SepararPorNome", Bool(a.DownloadDFe.SepararPorNome)},
        {"Arquivos.EmissaoPathNFe", Bool(a.EmissaoPathNFe)},
        {"Arquivos.SalvarEvento", Bool(a.SalvarEvento)},
        {"Arquivos.SalvarApenasNFeProcessadas", Bool(a.SalvarApenasNFeProcessadas)},
        {"Arquivos.NormatizarMunicipios", Bool(a.NormatizarMunicipios)},
        {"Arquivos.PathNFe", a.PathNFe},
        {"Arquivos.PathInu", a.PathInu},
        {"Arquivos.PathEvento", a.PathEvento},
        {"Arquivos.PathArquivoMunicipios", a.PathArquivoMunicipios},
        {"RespTec.IdCSRT", std::to_string(r.IdCSRT)},
        {"RespTec.CSRT", r.CSRT},
    };
    std::vector<std::string> retrato;
    // The "=" closes the name, so a search for "Arquivos.Salvar=" does not also find
    // Arquivos.SalvarEvento.
    for (const auto& [nome, valor] : campos) retrato.push_back(std::string(nome) + "=" + valor);
    return retrato;
}

// A value equal to the default would make a setting that was not copied look copied, so new lines
// here must differ from what a fresh configuration reads. SessaoIni is left alone, and the derived
// codes follow from their settings.
void PreencherTudo(nfecomp::TConfiguracoesNFe& de) {
    using namespace nfecomp;
    // Assign leaves this key behind, and the test for that needs a value here that differs from
    // the empty default.
    de.ChaveCryptINI = "fica";
    // This one choice also sets the cryptography, HTTP and XML signing libraries, so they have no
    // lines of their own.
    de.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    de.Geral().FormaEmissao = common::TpcnTipoEmissao::teSVCRS;
    de.Geral().Salvar = false;
    de.Geral().ExibirErroSchema = false;
    // Needs at least one marker such as %MSG%; a text without any reads back as the default.
    de.Geral().SetFormatoAlerta("%MSG%");
    de.Geral().RetirarAcentos = false;
    de.Geral().RetirarEspacos = false;
    // Like SepararPorAno below, this is not copied by Assign. Both must differ from their default
    // of false, or the check that source and copy disagree would fail.
    de.Geral().IdentarXML = true;
    de.Geral().ValidarDigest = false;
    de.Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    de.Geral().VersaoDF = nfe::TpcnVersaoDF::ve310;
    de.Geral().AtualizarXMLCancelado = true;
    // Reads back padded to six digits, as 000007.
    de.Geral().SetIdCSC("7");
    de.Geral().SetCSC("TOKEN");
    de.Geral().VersaoQRCode = nfe::TpcnVersaoQrCode::veqr100;
    de.Geral().CamposFatObrigatorios = false;
    de.Geral().ForcarGerarTagRejeicao938 = nfe::TForcarGeracaoTag::fgtSempre;
    de.Geral().ForcarGerarTagRejeicao906 = nfe::TForcarGeracaoTag::fgtSomenteProducao;
    // Has to be a known UF in capitals. Any other text is ignored and would leave SP in place.
    de.WebServices().SetUF("MG");
    de.WebServices().Ambiente = common::TpcnTipoAmbiente::taProducao;
    de.WebServices().Visualizar = true;
    de.WebServices().AguardarConsultaRet = 3000;
    // The setters of this and the next line replace values they do not accept by the default: 0
    // attempts become 5 and an interval of 200 becomes 1000. The values 8 and 4000 are kept.
    de.WebServices().SetTentativas(8);
    de.WebServices().SetIntervaloTentativas(4000);
    de.WebServices().AjustaAguardaConsultaRet = true;
    de.WebServices().Salvar = true;
    de.WebServices().QuebradeLinha = ";";
    // Two lines, so that a comparison also covers the order and number of entries.
    de.WebServices().Params = {"[NFe_MG_P]", "Usar=NFe_SVRS_P"};
    de.WebServices().TimeZoneConf = {platform::TTimeZoneModoDeteccao::tzManual, "-04:00"};
    de.WebServices().ResourceName = "OutroRecurso";
    de.WebServices().SetProxyHost("proxy.loja.local");
    de.WebServices().SetProxyPort("3128");
    de.WebServices().SetProxyUser("caixa");
    de.WebServices().SetProxyPass("senha-proxy");
    de.WebServices().SetTimeOut(12000);
    de.WebServices().SetTimeOutPorThread(true);
    de.WebServices().SetSSLType(TSSLType::LT_TLSv1_3);
    // All four certificate sources are given at once. The configuration keeps each of them, even
    // though the facade of an owner does not, so a copy can be checked for all four.
    de.Certificados().SetURLPFX("https://certificados.loja.local/a1.pfx");
    de.Certificados().SetArquivoPFX("/srv/a1.pfx");
    // The length is given because the data holds a zero byte; built from the literal alone, the
    // string would end after two bytes.
    de.Certificados().SetDadosPFX(std::string("\x30\x82\x00\x01", 4));
    de.Certificados().SetNumeroSerie("ABC");
    de.Certificados().SetSenha("s3nh@");
    de.Certificados().VerificarValidade = false;
    // This folder and the schema folder read back with a trailing separator, whereas PathNFe and
    // the other plain fields below are listed as stored.
    de.Arquivos().SetPathSalvar("/srv/docs");
    de.Arquivos().SetPathSchemas("/srv/schemas");
    de.Arquivos().SetIniServicos("/srv/servicos.ini");
    de.Arquivos().Salvar = false;
    de.Arquivos().AdicionarLiteral = true;
    de.Arquivos().SepararPorCNPJ = true;
    de.Arquivos().SepararPorIE = true;
    de.Arquivos().SepararPorModelo = true;
    de.Arquivos().SepararPorAno = true;
    // Also turns SepararPorMes on, which is why that flag has no line here.
    de.Arquivos().SetSepararPorDia(true);
    // Added by hand, because the list is otherwise empty until a path is built.
    de.Arquivos().OrdenacaoPath().Add().Item = TTagOrdenacaoPath::opLiteral;
    de.Arquivos().DownloadDFe = {"/srv/down", true};
    de.Arquivos().EmissaoPathNFe = true;
    de.Arquivos().SalvarEvento = true;
    de.Arquivos().SalvarApenasNFeProcessadas = true;
    de.Arquivos().NormatizarMunicipios = true;
    de.Arquivos().PathNFe = "/srv/nfe";
    de.Arquivos().PathInu = "/srv/inu";
    de.Arquivos().PathEvento = "/srv/evento";
    de.Arquivos().PathArquivoMunicipios = "/srv/mun";
    de.RespTec().IdCSRT = 2;
    de.RespTec().CSRT = "CSRT-TESTE";
}

}  // namespace quorlen::test
