/*
 * Turns texts into the items of a set and runs whole-set operations over them. File, byte and
 * stream loads all end in LoadFromString, which decodes the text once, cuts it into documents and
 * has a new item read each one; the INI form skips that path and goes straight to one new item.
 * Loads append, so a caller who wants only the new documents calls Clear first. Generating,
 * signing, validating, checking and saving are delegated to the items in order, while printing
 * goes to the component's report, not through the items.
 */
#include "fiscal/nfe_component/componente/NotasFiscais.h"

#include <filesystem>
#include <istream>
#include <sstream>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"

namespace quorlen::nfecomp {

namespace {

// The next document of the text from `de` on: an NFe element, with the
// element that holds it when that is its join with the protocol. A batch's
// envelope, or anything else around a note, is no part of the note's text,
// so that its signature verifies as it would on its own. Empty when the
// text holds no more. A tag in a comment starts nothing.
common::TTextoLeitor ProximoDocumento(const common::TTextoLeitor& texto, size_t de) {
    const common::TTextoLeitor nfe = common::PrimeiroElemento(texto.Trecho(de), "NFe");
    if (nfe.empty()) return {};
    // The parent is looked up in the whole text because its start tag lies before the note.
    // Returning the parent also carries the caller past the protocol that follows the note inside
    // it.
    const common::TTextoLeitor pai = common::ElementoPai(texto, nfe);
    const std::string_view nome = common::NomeDoElemento(pai);
    return nome == "nfeProc" || nome == "procNFe" ? pai : nfe;
}

// Without the cast, a platform with signed char would see UTF-8 bytes as negative: 0xC3 would be
// -61, count as blank and be trimmed.
bool Branco(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Between documents: blanks and control characters.
std::string SemBrancosNasPontas(std::string_view texto) {
    // The kept range is [inicio, fim). A text of blanks alone brings both to the same place and
    // gives an empty string.
    size_t inicio = 0, fim = texto.size();
    while (inicio < fim && Branco(texto[inicio])) ++inicio;
    while (fim > inicio && Branco(texto[fim - 1])) --fim;
    return std::string(texto.substr(inicio, fim - inicio));
}

}  // namespace

TNotasFiscais::TNotasFiscais(TDAZoNFe& AOwner) : FDAZoNFe(AOwner) {}

TNotasFiscais::~TNotasFiscais() = default;

TConfiguracoesNFe& TNotasFiscais::Configuracoes() const { return FDAZoNFe.Configuracoes(); }

NotaFiscal& TNotasFiscais::Add() {
    // Items are held by pointer, so a reference returned here stays valid when the vector grows;
    // it ends with Clear or the set itself.
    FItens.push_back(std::make_unique<NotaFiscal>(*this));
    return *FItens.back();
}

NotaFiscal& TNotasFiscais::Insert(int Index) {
    // Index equal to Count() is accepted and appends: with 3 items, 0 to 3 are valid here but only
    // 0 to 2 in Items.
    if (Index < 0 || Index > Count()) throw platform::ERangeError();
    return **FItens.insert(FItens.begin() + Index, std::make_unique<NotaFiscal>(*this));
}

NotaFiscal& TNotasFiscais::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw platform::ERangeError();
    return *FItens[static_cast<size_t>(Index)];
}

void TNotasFiscais::SetItem(int Index, const NotaFiscal& Value) { Items(Index).Assign(Value); }

bool TNotasFiscais::LoadFromFile(const std::string& CaminhoArquivo, bool AGerarNFe) {
    return LoadFromFileBytes(common::LerBytesArquivo(CaminhoArquivo), CaminhoArquivo, AGerarNFe);
}

bool TNotasFiscais::LoadFromFileBytes(const std::string& Bytes, const std::string& CaminhoArquivo, bool AGerarNFe) {
    const int antes = Count();
    if (!LoadFromString(Bytes, AGerarNFe)) return false;
    // Only the items of this load get the path: with 3 before and 2 loaded, i takes 3 and 4. A
    // text without documents adds nothing, and the loop does not run.
    for (int i = antes; i < Count(); ++i) Items(i).SetNomeArq(CaminhoArquivo);
    return true;
}

bool TNotasFiscais::LoadFromStream(std::istream& AStream, bool AGerarNFe) {
    // seekg does nothing on a stream whose fail bit is set, so the state left by an earlier read
    // is cleared first.
    AStream.clear();
    AStream.seekg(0);
    std::ostringstream bytes;
    bytes << AStream.rdbuf();
    return LoadFromString(bytes.str(), AGerarNFe);
}

bool TNotasFiscais::LoadFromString(const std::string& AXMLString, bool AGerarNFe) {
    // Decoded once as its mark or declaration says, the text is UTF-8 from
    // here on: no declaration at its head may say otherwise.
    std::string decodificado;
    const common::TTextoLeitor texto(SemBrancosNasPontas(
        common::RetirarDeclaracaoUTF8(common::DeclararUTF8(platform::DecodeXml(AXMLString, decodificado)))));
    // Refused whole, before any of its documents joins the set.
    common::RecusarNaPorta(texto);
    for (size_t de = 0;;) {
        const common::TTextoLeitor documento = ProximoDocumento(texto, de);
        if (documento.empty()) break;
        // The subtraction needs documento to be a view into texto's own buffer. A document found
        // at 10 with 900 bytes sets de to 910; as it is not empty, de always advances and the loop
        // ends.
        de = static_cast<size_t>(documento.Texto().data() - texto.Texto().data()) + documento.size();
        // The item joins the set before it is read, so one whose reading raises stays there too.
        NotaFiscal& nota = Add();
        nota.LerXML(std::string(documento.Texto()));
        if (AGerarNFe) nota.GerarXML();
    }
    return Count() > 0;
}

void TNotasFiscais::GerarNFe() {
    for (auto& nota : FItens) nota->GerarXML();
}

void TNotasFiscais::Assinar() {
    // An exception ends the loop, with the notes before it already signed.
    for (auto& nota : FItens) nota->Assinar();
}

void TNotasFiscais::Validar() {
    for (auto& nota : FItens) nota->Validar();
}

bool TNotasFiscais::VerificarAssinatura(std::string& Erros) {
    Erros.clear();
    if (FItens.empty()) {
        Erros = "Nenhuma " + FDAZoNFe.GetNomeModeloDFe() + " carregada";
        return false;
    }
    bool resultado = true;
    for (auto& nota : FItens) {
        if (nota->VerificarAssinatura()) continue;
        Erros += nota->ErroValidacao() + "\r\n";
        resultado = false;
    }
    return resultado;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(std::string& Erros) {
    Erros.clear();
    bool resultado = true;
    for (auto& nota : FItens) {
        if (nota->ValidarRegrasdeNegocios()) continue;
        // Set before the search for duplicates, so a note whose text is already listed still fails
        // the set. The search is by substring: a text contained in a longer one already gathered
        // is not added.
        resultado = false;
        if (Erros.find(nota->ErroRegrasdeNegocios()) == std::string::npos)
            Erros += nota->ErroRegrasdeNegocios() + "\r\n";
    }
    return resultado;
}

bool TNotasFiscais::LoadFromIni(const std::string& AIniString) {
    Add().LerArqIni(AIniString);
    return Count() > 0;
}

std::string TNotasFiscais::GerarIni() const { return FItens.empty() ? std::string() : FItens.front()->GerarNFeIni(); }

bool TNotasFiscais::GravarXML(const std::string& APathNomeArquivo) {
    // "saida/" splits into an empty name and the folder "saida", so each note uses its own name
    // there; "saida" without the separator is taken as a file name.
    const std::filesystem::path caminho(APathNomeArquivo);
    for (auto& nota : FItens)
        if (!nota->GravarXML(caminho.filename().string(), caminho.parent_path().string())) return false;
    return true;
}

bool TNotasFiscais::GravarTXT(const std::string& APathNomeArquivo) {
    if (FItens.empty()) return false;
    std::string texto = "NOTA FISCAL|" + std::to_string(Count()) + "\r\n";
    for (auto& nota : FItens) {
        const std::string leiaute = nota->GerarTXT();
        for (const std::string_view linha : platform::SplitLines(leiaute))
            if (!linha.empty()) texto.append(linha).append("\r\n");
    }
    std::string caminho = APathNomeArquivo;
    if (caminho.empty()) {
        std::string pasta = Configuracoes().Arquivos().PathSalvar();
        constexpr char separador = static_cast<char>(std::filesystem::path::preferred_separator);
        // An empty folder gets no separator, which would turn "NFe.TXT" into a path at the root.
        if (!pasta.empty() && pasta.back() != separador) pasta += separador;
        caminho = pasta + "NFe.TXT";
    }
    return GravarArquivoDeTexto(FDAZoNFe, caminho, texto);
}

TDAZoDFeDANFeReport& TNotasFiscais::DANFE() const {
    TDAZoDFeDANFeReport* danfe = FDAZoNFe.DANFE();
    if (!danfe) throw EDAZoNFeException("Componente DANFE não associado.");
    return *danfe;
}

void TNotasFiscais::Imprimir() { DANFE().ImprimirDANFE(); }

void TNotasFiscais::ImprimirCancelado() { DANFE().ImprimirDANFECancelado(); }

void TNotasFiscais::ImprimirResumido() { DANFE().ImprimirDANFEResumido(); }

void TNotasFiscais::ImprimirPDF() { DANFE().ImprimirDANFEPDF(); }

void TNotasFiscais::ImprimirPDF(std::ostream& AStream) { DANFE().ImprimirDANFEPDF(AStream); }

void TNotasFiscais::ImprimirResumidoPDF() { DANFE().ImprimirDANFEResumidoPDF(); }

void TNotasFiscais::ImprimirResumidoPDF(std::ostream& AStream) { DANFE().ImprimirDANFEResumidoPDF(AStream); }

}  // namespace quorlen::nfecomp
