/*
 * Checks what a configuration holds when it is new, what its setters do to the values given, and
 * what Assign carries over. Whole configurations are compared through the listing of Retrato,
 * single setters through a table of small functions. Some tests use a bare configuration and
 * others one owned by ComponenteNFeTeste: only the owned one takes path defaults from the program
 * folder and passes its SSL settings on to a facade. Path defaults are kept from the first read,
 * so the temporary program folder has to be in place before it.
 */
#include "fiscal/nfe_component/configuracao/ConfiguracoesNFe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"

namespace quorlen::nfecomp {
namespace {

using test::ComponenteNFeTeste;
using test::PastaDoProgramaTemporaria;

// There is no owner, so the path settings are empty and the result does not depend on where the
// test program lies. Enumerations appear by position and their codes separately, as in ModeloDF 0
// with ModeloDFCodigo 55.
TEST(TConfiguracoesNFe, StartsWithTheDocumentedDefaults) {
    TConfiguracoesNFe conf;
    // Must follow the row order of Retrato, since the two lists are compared position by position.
    const std::vector<std::string> esperado = {
        "SessaoIni=NFe",
        "ChaveCryptINI=",
        "Geral.SSLLib=0",
        "Geral.SSLCryptLib=0",
        "Geral.SSLHttpLib=0",
        "Geral.SSLXmlSignLib=0",
        "Geral.FormaEmissao=0",
        "Geral.FormaEmissaoCodigo=1",
        "Geral.Salvar=true",
        "Geral.ExibirErroSchema=true",
        "Geral.FormatoAlerta=TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.",
        "Geral.RetirarAcentos=true",
        "Geral.RetirarEspacos=true",
        "Geral.IdentarXML=false",
        "Geral.ValidarDigest=true",
        "Geral.ModeloDF=0",
        "Geral.ModeloDFCodigo=55",
        "Geral.VersaoDF=3",
        "Geral.AtualizarXMLCancelado=false",
        "Geral.IdCSC=",
        "Geral.CSC=",
        "Geral.VersaoQRCode=2",
        "Geral.CamposFatObrigatorios=true",
        "Geral.ForcarGerarTagRejeicao938=0",
        "Geral.ForcarGerarTagRejeicao906=0",
        "WebServices.UF=SP",
        "WebServices.UFCodigo=35",
        "WebServices.Ambiente=1",
        "WebServices.AmbienteCodigo=2",
        "WebServices.Visualizar=false",
        "WebServices.ProxyHost=",
        "WebServices.ProxyPort=",
        "WebServices.ProxyUser=",
        "WebServices.ProxyPass=",
        "WebServices.AguardarConsultaRet=0",
        "WebServices.Tentativas=5",
        "WebServices.IntervaloTentativas=1000",
        "WebServices.AjustaAguardaConsultaRet=false",
        "WebServices.Salvar=false",
        "WebServices.Params=",
        "WebServices.TimeOut=5000",
        "WebServices.TimeOutPorThread=false",
        "WebServices.QuebradeLinha=|",
        "WebServices.TimeZoneConf.ModoDeteccao=0",
        "WebServices.TimeZoneConf.TimeZoneStr=",
        "WebServices.SSLType=5",
        "WebServices.ResourceName=DAZoNFeServicos",
        "Certificados.URLPFX=",
        "Certificados.ArquivoPFX=",
        "Certificados.DadosPFX=",
        "Certificados.NumeroSerie=",
        "Certificados.Senha=",
        "Certificados.VerificarValidade=true",
        "Arquivos.PathSalvar=",
        "Arquivos.PathSchemas=",
        "Arquivos.IniServicos=",
        "Arquivos.Salvar=true",
        "Arquivos.AdicionarLiteral=false",
        "Arquivos.SepararPorCNPJ=false",
        "Arquivos.SepararPorIE=false",
        "Arquivos.SepararPorModelo=false",
        "Arquivos.SepararPorAno=false",
        "Arquivos.SepararPorMes=false",
        "Arquivos.SepararPorDia=false",
        "Arquivos.OrdenacaoPath=",
        "Arquivos.DownloadDFe.PathDownload=",
        "Arquivos.DownloadDFe.SepararPorNome=false",
        "Arquivos.EmissaoPathNFe=false",
        "Arquivos.SalvarEvento=false",
        "Arquivos.SalvarApenasNFeProcessadas=false",
        "Arquivos.NormatizarMunicipios=false",
        "Arquivos.PathNFe=",
        "Arquivos.PathInu=",
        "Arquivos.PathEvento=",
        "Arquivos.PathArquivoMunicipios=",
        "RespTec.IdCSRT=0",
        "RespTec.CSRT=",
    };
    EXPECT_EQ(test::Retrato(conf), esperado);
}

// The same three getters are read with and without an owner while one program folder is set, so
// the owner is the only thing that can explain the difference.
TEST(TConfiguracoesNFe, PathDefaultsComeFromTheProgramFolderOnlyWithAnOwner) {
    PastaDoProgramaTemporaria programa;
    // The separator is a wide character on Windows, hence the cast before it is joined to a
    // std::string.
    const char separador = static_cast<char>(std::filesystem::path::preferred_separator);
    // Declared after the program folder and so destroyed before it: the component is gone by the
    // time the folder is reset and deleted.
    ComponenteNFeTeste componente;
    const TArquivosConfNFe& arquivos = componente.Conf().Arquivos();
    EXPECT_EQ(arquivos.PathSalvar(), programa.Texto() + "Docs" + separador);
    EXPECT_EQ(arquivos.PathSchemas(), programa.Texto() + "Schemas" + separador);
    // The file name is the default ResourceName, DAZoNFeServicos, with .ini added.
    EXPECT_EQ(arquivos.IniServicos(), programa.Texto() + "DAZoNFeServicos.ini");

    TConfiguracoesNFe semDono;
    EXPECT_EQ(semDono.Arquivos().PathSalvar(), "");
    EXPECT_EQ(semDono.Arquivos().PathSchemas(), "");
    EXPECT_EQ(semDono.Arquivos().IniServicos(), "");
}

// The getter stores the default it works out and returns that text from then on. Code that wants
// the service file of another resource has to set ResourceName before anything reads IniServicos.
TEST(TConfiguracoesNFe, DefaultsAreFilledOnFirstReadAndKept) {
    PastaDoProgramaTemporaria programa;
    ComponenteNFeTeste componente;
    TArquivosConfNFe& arquivos = componente.Conf().Arquivos();
    const std::string lido = arquivos.IniServicos();
    // Renaming the resource afterwards no longer moves the file read first.
    componente.Conf().WebServices().ResourceName = "OutroRecurso";
    EXPECT_EQ(arquivos.IniServicos(), lido);
}

// Covers both starting points: a path with blanks around it and no separator gains one, and a path
// that already ends in a separator does not get a second.
TEST(TConfiguracoesNFe, FoldersReadTrimmedWithOneTrailingSeparator) {
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    TConfiguracoesNFe conf;
    conf.Arquivos().SetPathSalvar("  /srv/notas  ");
    conf.Arquivos().SetPathSchemas("/srv/esquemas" + sep);
    EXPECT_EQ(conf.Arquivos().PathSalvar(), "/srv/notas" + sep);
    EXPECT_EQ(conf.Arquivos().PathSchemas(), "/srv/esquemas" + sep);
}

// One row: ajustar changes a new configuration and ler reads the outcome back. Since ler returns
// text, numbers, flags and strings fit into the same table.
struct CasoSetter {
    const char* descricao;
    std::function<void(TConfiguracoesNFe&)> ajustar;
    std::function<std::string(const TConfiguracoesNFe&)> ler;
    const char* esperado;
};

// Repeats the helper of the support code, which sits in an unnamed namespace there and cannot be
// called from here.
std::string Bool(bool valor) { return valor ? "true" : "false"; }

// The setters do not raise on bad input. Depending on the setting they keep the old value, as for
// an unknown UF, or fall back to the default, as for Tentativas 0. A FormatoAlerta needs a real
// marker between percent signs: "Erro em TAG e ID" holds the words but no marker, so the default
// is read.
TEST(TConfiguracoesNFe, SettersApplyTheirRules) {
    // Reads the UF with its code because they have to move together: a refused UF leaves SP/35,
    // and RS changes both parts.
    auto uf = [](const TConfiguracoesNFe& c) {
        return c.WebServices().UF() + "/" + std::to_string(c.WebServices().UFCodigo());
    };
    // Reads both flags at once because each setter may change the other flag. The rule kept is
    // that the day is never on while the month is off.
    auto mesDia = [](const TConfiguracoesNFe& c) {
        return Bool(c.Arquivos().SepararPorMes()) + "/" + Bool(c.Arquivos().SepararPorDia());
    };
    // The long IdCSC row has 21 digits after its two leading zeros, more than a 64-bit integer can
    // hold. The leading zeros are dropped before the cut to six digits, so it gives 123456 and not
    // 001234. Shorter numbers are padded on the left, 12 to 000012, and text without digits gives
    // 000000.
    const CasoSetter casos[] = {
        {"a lower-case UF is ignored", [](auto& c) { c.WebServices().SetUF("sp"); }, uf, "SP/35"},
        {"an unknown UF is ignored", [](auto& c) { c.WebServices().SetUF("XX"); }, uf, "SP/35"},
        {"RS gives 43", [](auto& c) { c.WebServices().SetUF("RS"); }, uf, "RS/43"},
        {"Tentativas 0 gives 5", [](auto& c) { c.WebServices().SetTentativas(0); },
         [](const auto& c) { return std::to_string(c.WebServices().Tentativas()); }, "5"},
        {"Tentativas -2 gives 5", [](auto& c) { c.WebServices().SetTentativas(-2); },
         [](const auto& c) { return std::to_string(c.WebServices().Tentativas()); }, "5"},
        {"Tentativas 3 stays", [](auto& c) { c.WebServices().SetTentativas(3); },
         [](const auto& c) { return std::to_string(c.WebServices().Tentativas()); }, "3"},
        {"IntervaloTentativas 200 gives 1000", [](auto& c) { c.WebServices().SetIntervaloTentativas(200); },
         [](const auto& c) { return std::to_string(c.WebServices().IntervaloTentativas()); }, "1000"},
        {"IntervaloTentativas 2500 stays", [](auto& c) { c.WebServices().SetIntervaloTentativas(2500); },
         [](const auto& c) { return std::to_string(c.WebServices().IntervaloTentativas()); }, "2500"},
        {"IdCSC 12 is padded", [](auto& c) { c.Geral().SetIdCSC("12"); },
         [](const auto& c) { return c.Geral().IdCSC(); }, "000012"},
        {"IdCSC abc is zero", [](auto& c) { c.Geral().SetIdCSC("abc"); },
         [](const auto& c) { return c.Geral().IdCSC(); }, "000000"},
        {"IdCSC keeps the first six digits of a long number without overflowing",
         [](auto& c) { c.Geral().SetIdCSC("00123456789012345678901"); },
         [](const auto& c) { return c.Geral().IdCSC(); }, "123456"},
        {"CSC is trimmed", [](auto& c) { c.Geral().SetCSC("  A1B2-C3D4  "); },
         [](const auto& c) { return c.Geral().CSC(); }, "A1B2-C3D4"},
        {"moNFCe gives 65", [](auto& c) { c.Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe); },
         [](const auto& c) { return std::to_string(c.Geral().ModeloDFCodigo()); }, "65"},
        {"FormaEmissao gives its code", [](auto& c) { c.Geral().FormaEmissao = common::TpcnTipoEmissao::teOffLine; },
         [](const auto& c) { return std::to_string(c.Geral().FormaEmissaoCodigo()); }, "9"},
        {"production gives code 1", [](auto& c) { c.WebServices().Ambiente = common::TpcnTipoAmbiente::taProducao; },
         [](const auto& c) { return std::to_string(c.WebServices().AmbienteCodigo()); }, "1"},
        {"SepararPorDia turns SepararPorMes on", [](auto& c) { c.Arquivos().SetSepararPorDia(true); }, mesDia,
         "true/true"},
        {"SepararPorMes off turns SepararPorDia off",
         [](auto& c) {
             // Turns the month on as well, so the next line starts from true/true and has to clear
             // both flags.
             c.Arquivos().SetSepararPorDia(true);
             c.Arquivos().SetSepararPorMes(false);
         },
         mesDia, "false/false"},
        {"SepararPorDia off leaves SepararPorMes on",
         [](auto& c) {
             // The month comes on with the day but does not go off with it, even though it was off
             // at the start. The result is true/false.
             c.Arquivos().SetSepararPorDia(true);
             c.Arquivos().SetSepararPorDia(false);
         },
         mesDia, "true/false"},
        {"a FormatoAlerta without markers reads as the default",
         [](auto& c) { c.Geral().SetFormatoAlerta("Erro em TAG e ID"); },
         [](const auto& c) { return c.Geral().FormatoAlerta(); }, "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."},
        {"an empty FormatoAlerta reads as the default", [](auto& c) { c.Geral().SetFormatoAlerta(""); },
         [](const auto& c) { return c.Geral().FormatoAlerta(); }, "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."},
        {"a FormatoAlerta with one marker stays", [](auto& c) { c.Geral().SetFormatoAlerta("[%MSG%]"); },
         [](const auto& c) { return c.Geral().FormatoAlerta(); }, "[%MSG%]"},
        {"NumeroSerie loses its blanks and is upper-cased",
         [](auto& c) { c.Certificados().SetNumeroSerie(" 5a 00 0f "); },
         [](const auto& c) { return c.Certificados().NumeroSerie(); }, "5A000F"},
    };
    for (const auto& caso : casos) {
        // A new configuration for each row, so that a refused value is seen to leave the default
        // and not the value of an earlier row.
        TConfiguracoesNFe conf;
        caso.ajustar(conf);
        EXPECT_EQ(caso.ler(conf), caso.esperado) << caso.descricao;
    }
}

// A value that was read can be written back unchanged: the padded form is not padded again and
// keeps its leading zeros.
TEST(TConfiguracoesNFe, SettingIdCSCToItsOwnValueChangesNothing) {
    TConfiguracoesNFe conf;
    conf.Geral().SetIdCSC("000012");
    conf.Geral().SetIdCSC("000012");
    EXPECT_EQ(conf.Geral().IdCSC(), "000012");
}

// The getter has to undo whatever form the password is kept in. Setting an empty password after a
// real one clears it instead of leaving the old one in place.
TEST(TConfiguracoesNFe, CertificatePasswordIsKeptScrambledAndReadsPlain) {
    TConfiguracoesNFe conf;
    conf.Certificados().SetSenha("segredo-123");
    EXPECT_EQ(conf.Certificados().Senha(), "segredo-123");
    conf.Certificados().SetSenha("");
    EXPECT_EQ(conf.Certificados().Senha(), "");
}

// Assign has to keep both the number and the order of the items, because the order decides how
// folders are nested. The display name comes from the item's level, and an item that was given
// none reads "(nenhum)".
TEST(TConfiguracoesNFe, OrdenacaoPathItemsCopyAndNameThemselves) {
    TOrdenacaoPath ordenacao;
    ordenacao.Add().Item = TTagOrdenacaoPath::opData;
    ordenacao.Add().Item = TTagOrdenacaoPath::opIE;
    TOrdenacaoPath copia;
    copia.Assign(ordenacao);
    ASSERT_EQ(copia.Count(), 2);
    EXPECT_EQ(copia.Items(0).GetDisplayName(), "Data");
    EXPECT_EQ(copia.Items(1).GetDisplayName(), "IE");
    EXPECT_EQ(TOrdenacaoPathItem{}.GetDisplayName(), "(nenhum)");
}

// The plain configuration has no section name and its own resource name, DAZoServicos, while the
// NF-e one starts with NFe and DAZoNFeServicos. The named form works with a null owner.
TEST(TConfiguracoes, CreateNomearSessaoNamesTheSectionOfTheKindsKeys) {
    EXPECT_EQ(TConfiguracoes().SessaoIni(), "");
    EXPECT_EQ(TConfiguracoes::CreateNomearSessao(nullptr, "CTe")->SessaoIni(), "CTe");
    EXPECT_EQ(TConfiguracoes().WebServices().ResourceName, "DAZoServicos");
}

// Both sides have an owner, because a facade exists only there. After Assign the values are read
// from the facade of the destination with no further call, so Assign itself must have passed them
// on.
TEST(TConfiguracoes, AssignKeepsTheFacadeInStep) {
    ComponenteNFeTeste origem;
    test::PreencherTudo(origem.Conf());

    ComponenteNFeTeste destino;
    destino.Conf().Assign(origem.Conf());
    const TDFeSSL& ssl = destino.SSL();
    EXPECT_EQ(destino.Conf().Geral().SSLLib(), TSSLLib::libOpenSSL);
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(ssl.ProxyHost(), "proxy.loja.local");
    EXPECT_EQ(ssl.ProxyPort(), "3128");
    EXPECT_EQ(ssl.ProxyUser(), "caixa");
    EXPECT_EQ(ssl.ProxyPass(), "senha-proxy");
    EXPECT_EQ(ssl.TimeOut(), 12000);
    EXPECT_TRUE(ssl.TimeOutPorThread());
    EXPECT_EQ(ssl.SSLType(), TSSLType::LT_TLSv1_3);
    EXPECT_EQ(ssl.Senha(), "s3nh@");
    // The sources arrive in the order DadosPFX, NumeroSerie, ArquivoPFX,
    // URLPFX and the facade's rule leaves the last two; the configuration
    // keeps all four.
    EXPECT_EQ(ssl.ArquivoPFX(), "/srv/a1.pfx");
    EXPECT_EQ(ssl.URLPFX(), "https://certificados.loja.local/a1.pfx");
    EXPECT_EQ(ssl.DadosPFX(), "");
    EXPECT_EQ(ssl.NumeroSerie(), "");
    EXPECT_EQ(destino.Conf().Certificados().NumeroSerie(), "ABC");
    EXPECT_EQ(destino.Conf().Certificados().DadosPFX(), origem.Conf().Certificados().DadosPFX());
}

// Neither side has an owner, so this looks at the values alone. Listing whole configurations means
// that a setting Assign forgets shows up without having a check of its own.
TEST(TConfiguracoes, AssignCopiesEverySettingButIdentarXMLAndSepararPorAno) {
    TConfiguracoesNFe de;
    test::PreencherTudo(de);

    // Starts from the defaults, so a value equal to the source can only have come through Assign.
    TConfiguracoesNFe para;
    para.Assign(de);
    std::vector<std::string> esperado = test::Retrato(de);
    std::vector<std::string> copiado = test::Retrato(para);
    // Not copied: the configuration's own INI key, IdentarXML and SepararPorAno.
    for (const char* campo : {"ChaveCryptINI=", "Geral.IdentarXML=", "Arquivos.SepararPorAno="}) {
        // Each name must match a row in both listings, because the iterators found with it are
        // dereferenced without a check for the end.
        const auto naoCopiado = [&](const std::string& linha) { return linha.starts_with(campo); };
        // Shows that the setting really stayed behind: the source holds the value from
        // PreencherTudo and the copy still holds its default.
        EXPECT_NE(*std::find_if(esperado.begin(), esperado.end(), naoCopiado),
                  *std::find_if(copiado.begin(), copiado.end(), naoCopiado));
        // Removed only after the comparison above, which needs the lines present, and from both
        // lists, so that the remaining lines still pair up by position.
        std::erase_if(esperado, naoCopiado);
        std::erase_if(copiado, naoCopiado);
    }
    // Everything not removed above has to be equal. If Assign starts to copy one of the three
    // settings, the inequality in the loop fails instead, and the name has to leave that list.
    EXPECT_EQ(copiado, esperado);
}

}  // namespace
}  // namespace quorlen::nfecomp
