/*
 * Turns typed field values into XML elements in two stages: a formatting step yields the text with
 * flags for empty, invalid or paddable content, and EscreverCampo then applies the length and
 * occurrence rules, records alerts and builds the element. The CNPJ/CPF writer goes through that
 * same path and adds its own digit checks, while the signature is assembled directly from
 * ready-made values. The options, created on first use, steer the formatting and the alert lines.
 * New nodes belong to Document but stay unattached, so the caller has to append them.
 */
#include "fiscal/common/escrita/DAZoXmlWriter.h"

#include <cmath>

#include "fiscal/common/Signature.h"
#include "fiscal/common/validacao/Validador.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::common {
namespace {

constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

// The text of a field and whether it counts as not given.
struct CampoFormatado {
    std::string texto;
    // Decided by each kind's own rule and not by texto: a date of 0 still has a formatted text but
    // counts as not given.
    bool vazio = false;
    bool conteudoInvalido = false;  // tdEsp that is not made of digits only
    bool zeros = false;             // zero-padded to the minimum
};

// A date-time kind: its format and whether only the date part decides emptiness.
struct FormatoData {
    TTipoCampoDOM tipo;
    const char* formato;
    bool hora;  // a time kind: empty when hour, minute and second are all 0
};

constexpr FormatoData kFormatosData[] = {
    {TTipoCampoDOM::tdDat, "yyyy-mm-dd", false},
    {TTipoCampoDOM::tdDatCFe, "yyyymmdd", false},
    {TTipoCampoDOM::tdDatVcto, "dd/mm/yyyy", false},
    {TTipoCampoDOM::tdDatHor, "yyyy-mm-dd\"T\"hh:nn:ss", false},
    {TTipoCampoDOM::tdDatISO, "yyyy-mm-dd", false},
    {TTipoCampoDOM::tdDatMesDia, "mm/dd/yyyy", false},
    {TTipoCampoDOM::tdHor, "hh:nn:ss", true},
    {TTipoCampoDOM::tdHorCFe, "hhnnss", true},
};

const FormatoData* FormatoDe(TTipoCampoDOM tipo) {
    for (const FormatoData& f : kFormatosData)
        if (f.tipo == tipo) return &f;
    return nullptr;
}

// The 1e-6 seconds added before the floor absorb rounding in the day fraction: 12:00:01 that comes
// out as 43200.9999999 seconds would otherwise print as 12:00:00. Whether the field is mandatory
// plays no part here, unlike for numbers.
CampoFormatado FormatarData(const FormatoData& f, const TValorDOM& valor) {
    const platform::TDateTime v = valor.AsDateTime();
    CampoFormatado c;
    if (f.hora) {
        const platform::DateParts p = platform::DecodeDateTime(v);
        c.vazio = p.hour == 0 && p.minute == 0 && p.second == 0;
    } else {
        c.vazio = std::trunc(v) == 0;
    }
    // Seconds are truncated, as the field writer writes them.
    const platform::TDateTime truncado = std::floor(v * 86400.0 + 1e-6) / 86400.0;
    c.texto = platform::FormatDateTime(f.formato, truncado);
    return c;
}

template <typename Int>
CampoFormatado FormatarInteiro(const TValorDOM& valor, bool obrigatorio) {
    Int numero = 0;
    const std::string texto = valor.AsString();
    if constexpr (sizeof(Int) == 4) {
        if (!platform::TryStrToInt(texto, numero)) numero = 0;
    } else {
        if (!platform::TryStrToInt64(texto, numero)) numero = 0;
    }
    CampoFormatado c;
    c.texto = std::to_string(numero);
    // An optional zero is left out, while a mandatory one is a real value and is written as "0"
    // plus padding.
    c.vazio = c.texto == "0" && !obrigatorio;
    c.zeros = true;
    return c;
}

CampoFormatado FormatarDecimal(const TValorDOM& valor, int casas, bool obrigatorio, const TDAZoXmlWriterOptions& o) {
    CampoFormatado c;
    double numero = 0;
    bool converteu = true;
    try {
        numero = valor.AsFloat();
    } catch (const platform::Exception&) {
        converteu = false;
    }
    // numero is still 0 after a failed conversion, so an optional field is dropped and a mandatory
    // one gets this text.
    if (!converteu) {
        c.texto = "0.00";
    } else if (o.SuprimirDecimais && numero == std::trunc(numero)) {
        c.texto = platform::FloatToStrFixed(numero, 0);
    } else {
        c.texto = platform::FloatToStrFixed(numero, casas, o.DecimalChar);
    }
    c.vazio = numero == 0 && !obrigatorio;
    c.zeros = true;
    return c;
}

// Dates and decimals are recognised through their lookups first, and the switch handles the rest.
// tdBoolStr returns early, since "false" is a given value; tdStrOrig is the one text kind left
// untrimmed, so blanks alone count as content.
CampoFormatado Formatar(TTipoCampoDOM tipo, const TValorDOM& valor, bool obrigatorio, const TDAZoXmlWriterOptions& o) {
    if (const FormatoData* f = FormatoDe(tipo)) return FormatarData(*f, valor);
    if (const int casas = CasasDecimais(tipo); casas > 0) return FormatarDecimal(valor, casas, obrigatorio, o);
    CampoFormatado c;
    switch (tipo) {
        case TTipoCampoDOM::tdInt: return FormatarInteiro<int32_t>(valor, obrigatorio);
        case TTipoCampoDOM::tdInt64: return FormatarInteiro<int64_t>(valor, obrigatorio);
        case TTipoCampoDOM::tdBoolStr: c.texto = valor.AsBoolean() ? "true" : "false"; return c;
        case TTipoCampoDOM::tdStrOrig: c.texto = valor.AsString(); break;
        case TTipoCampoDOM::tdNumStr:
            c.texto = platform::Trim(valor.AsString());
            c.zeros = true;
            break;
        case TTipoCampoDOM::tdEsp:
            c.texto = platform::Trim(valor.AsString());
            c.conteudoInvalido = !platform::StrIsNumber(c.texto);
            break;
        default: c.texto = platform::Trim(valor.AsString()); break;
    }
    c.vazio = c.texto.empty();
    return c;
}

}  // namespace

std::string TDAZoXmlWriter::RemoverQuebrasLinha(const std::string& texto) {
    std::string out;
    out.reserve(texto.size());
    for (char ch : texto)
        if (ch != '\r' && ch != '\n') out += ch;
    return out;
}

TDAZoXmlWriterOptions& TDAZoXmlWriter::Opcoes() {
    // Built here and not in the constructor because CriarOpcoes is pure virtual, and a base
    // constructor cannot reach the derived override.
    if (!FOpcoes) FOpcoes = CriarOpcoes();
    return *FOpcoes;
}

void TDAZoXmlWriter::DefinirTexto(platform::XmlNode element, const std::string& texto) {
    element.SetText(RemoverQuebrasLinha(texto));
}

void TDAZoXmlWriter::DefinirAtributo(platform::XmlNode element, const std::string& nome, const std::string& valor) {
    element.SetAttribute(nome, RemoverQuebrasLinha(valor));
}

platform::XmlNode TDAZoXmlWriter::CriarElemento(const std::string& name, const std::string& nsUri,
                                                const std::string& prefix) {
    return Document.CreateElement(PrefixoPadrao.empty() ? name : PrefixoPadrao + ":" + name, nsUri, prefix);
}

platform::XmlNode TDAZoXmlWriter::EscreverCampo(TTipoCampoDOM Tipo, const std::string& ID, const std::string& TAG,
                                                int16_t min, int16_t max, int16_t ocorrencias, const TValorDOM& valor,
                                                const std::string& Descricao, bool ParseTextoXML,
                                                const std::string& Atributo) {
    if (ocorrencias < 0) return {};
    const bool obrigatorio = ocorrencias == 1;
    const std::string id = platform::Trim(ID), tag = platform::Trim(TAG), atributo = platform::Trim(Atributo);
    TDAZoXmlWriterOptions& o = Opcoes();

    int lo = min, hi = max;
    // min and max count digits only, so both grow by one for the decimal separator: 10.50 has 4
    // digits but 5 characters and fits a max of 4.
    if (CasasDecimais(Tipo) > 0 && !o.SuprimirDecimais) {
        ++lo;
        ++hi;
    }
    CampoFormatado campo = Formatar(Tipo, valor, obrigatorio, o);
    if (campo.conteudoInvalido) RegistrarAlerta(id, tag, Descricao, "Conteúdo inválido");
    // Padding fills up to the minimum, so 7 with a minimum of 3 becomes "007". vazio was set
    // before this and stays, so an empty tdNumStr is still empty despite its zeros.
    if (campo.zeros && platform::LengthCP(campo.texto) < lo) {
        campo.texto = std::string(static_cast<std::size_t>(lo - platform::LengthCP(campo.texto)), '0') + campo.texto;
    }

    const int tamanho = platform::LengthCP(campo.texto);
    std::string msg;
    if (obrigatorio && campo.vazio && lo > 0) msg = "Nenhum valor informado";
    if (tamanho >= 2 && tamanho < lo && msg.empty()) msg = "Tamanho menor que o mínimo permitido";
    if (tamanho > hi) msg = "Tamanho maior que o máximo permitido";
    // The value is quoted as it came in, before formatting and padding, so that the alert shows
    // what the caller passed.
    if (!msg.empty() && msg != "Nenhum valor informado" && !campo.vazio) msg += " [" + valor.AsString() + "]";
    RegistrarAlerta(id, tag, Descricao, msg);

    // Comes after the alert, so a validate-only run still fills ListaDeAlertas while it creates no
    // elements.
    if (o.SomenteValidar) return {};
    if (campo.vazio && !obrigatorio) return {};
    platform::XmlNode element = CriarElemento(tag);
    // A mandatory field without a value still leaves its empty element in the XML, without text or
    // attribute.
    if (campo.vazio) return element;
    DefinirTexto(element, ParseTextoXML
                              ? NormalizarTextoXmlDOM(o.RetirarEspacos, campo.texto, o.RetirarAcentos, o.QuebraLinha, true)
                              : campo.texto);
    if (!atributo.empty()) {
        // Splits at the first '=', so "versao=1.00" gives the name versao and the value 1.00; a
        // text without '=' is all name, with an empty value.
        const std::size_t eq = atributo.find('=');
        DefinirAtributo(element, platform::Trim(atributo.substr(0, eq)),
                        eq == std::string::npos ? std::string() : platform::Trim(atributo.substr(eq + 1)));
    }
    return element;
}

platform::XmlNode TDAZoXmlWriter::EscreverCampoCNPJCPF(const std::string& ID1, const std::string& ID2,
                                                       const std::string& CNPJCPF, bool obrigatorio,
                                                       bool PreencheZeros) {
    std::string doc = platform::OnlyNumber(platform::Trim(CNPJCPF));
    int n = static_cast<int>(doc.size());
    const int16_t ocorrencias = obrigatorio ? 1 : 0;
    platform::XmlNode element;
    // One to eleven digits count as CPF; everything else, no digits included, goes to CNPJ. The
    // minimum of 0 passed to EscreverCampo keeps it from alerting on short numbers, which are
    // judged here.
    if (n >= 1 && n <= 11) {
        if (PreencheZeros && n != 11) {
            doc = platform::ZeroPad(doc, 11);
            n = 11;
        }
        element = EscreverCampo(TTipoCampoDOM::tdStr, ID2, "CPF", 0, 11, ocorrencias, doc);
        if (!MensagemErroCPF(doc).empty()) RegistrarAlerta(ID2, "CPF", "CPF", "Conteúdo inválido");
    } else {
        // An optional empty number stays empty so that it is not written, while a mandatory one is
        // padded to fourteen zeros.
        if (PreencheZeros && (obrigatorio || n > 0) && n != 14) {
            doc = n > 14 ? doc.substr(0, 14) : platform::ZeroPad(doc, 14);
            n = 14;
        }
        element = EscreverCampo(TTipoCampoDOM::tdStr, ID1, "CNPJ", 0, 14, ocorrencias, doc);
        if (n > 0 && !MensagemErroCNPJ(doc).empty()) RegistrarAlerta(ID1, "CNPJ", "CNPJ", "Conteúdo inválido");
    }
    // With PreencheZeros n is by now 0, 11 or 14, so this fires only for numbers left at their own
    // length, such as 12 digits.
    if (n != 0 && n != 11 && n != 14) RegistrarAlerta(ID1 + "-" + ID2, "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido");
    return element;
}

void TDAZoXmlWriter::RegistrarAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao,
                                     const std::string& Alerta) {
    // EscreverCampo calls this with an empty message when it found no problem, so blank text must
    // add no line.
    if (platform::Trim(Alerta).empty()) return;
    std::string linha = Opcoes().FormatoAlerta;
    linha = platform::ReplaceAll(linha, "%TAG%", TAG);
    linha = platform::ReplaceAll(linha, "%ID%", ID);
    linha = platform::ReplaceAll(linha, "%MSG%", Alerta);
    linha = platform::ReplaceAll(linha, "%DESCRICAO%", platform::Trim(Descricao));
    ListaDeAlertas.push_back(linha);
}

// Copies the digest, signature and certificate as given and computes nothing. The SHA-1 algorithm
// names are fixed here, so the values must have been made with them. The order of the children
// matters, because the XML-Signature schema prescribes a sequence.
platform::XmlNode TDAZoXmlWriter::EscreverAssinatura(const TSignature& signature) {
    const auto elemento = [this](const char* nome) { return Document.CreateElement(nome); };
    const auto comAlgoritmo = [&](const char* nome, const std::string& algoritmo) {
        platform::XmlNode e = elemento(nome);
        DefinirAtributo(e, "Algorithm", algoritmo);
        return e;
    };
    const auto comTexto = [&](const char* nome, const std::string& texto) {
        platform::XmlNode e = elemento(nome);
        if (!texto.empty()) DefinirTexto(e, texto);
        return e;
    };
    const std::string ns(kNamespaceAssinatura);

    platform::XmlNode assinatura = Document.CreateElement("Signature", ns);
    platform::XmlNode signedInfo = elemento("SignedInfo");
    signedInfo.AppendChild(comAlgoritmo("CanonicalizationMethod", kC14N));
    // The name is appended with nothing between, so kNamespaceAssinatura has to end in its own
    // separator.
    signedInfo.AppendChild(comAlgoritmo("SignatureMethod", ns + "rsa-sha1"));
    platform::XmlNode reference = elemento("Reference");
    DefinirAtributo(reference, "URI", signature.URI);
    platform::XmlNode transforms = elemento("Transforms");
    transforms.AppendChild(comAlgoritmo("Transform", ns + "enveloped-signature"));
    transforms.AppendChild(comAlgoritmo("Transform", kC14N));
    reference.AppendChild(transforms);
    reference.AppendChild(comAlgoritmo("DigestMethod", ns + "sha1"));
    reference.AppendChild(comTexto("DigestValue", signature.DigestValue));
    signedInfo.AppendChild(reference);
    assinatura.AppendChild(signedInfo);
    assinatura.AppendChild(comTexto("SignatureValue", signature.SignatureValue));
    platform::XmlNode x509Data = elemento("X509Data");
    x509Data.AppendChild(comTexto("X509Certificate", signature.X509Certificate));
    platform::XmlNode keyInfo = elemento("KeyInfo");
    keyInfo.AppendChild(x509Data);
    assinatura.AppendChild(keyInfo);
    return assinatura;
}

}  // namespace quorlen::common
