/*
 * Tests how the invoice reader takes the start of a document: the attributes of infNFe, the
 * identification, the parties, the referenced documents and the authorised parties. Each test
 * reads a short text into a TNFe and compares the fields. Many set a value beforehand, because the
 * model is not cleared by a reading and the preset shows whether a field was overwritten, given a
 * default or left alone. Refusals are checked by their message, with MensagemAoLer turning a
 * successful reading into the text "sem erro".
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "tests/nfe/support/NFeRDocumentos.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnindIEDest;
using quorlen::platform::EncodeDate;
using quorlen::platform::EncodeDateTime;
using quorlen::platform::EncodeTime;

namespace {

// Holds the date fields of the older layout beside the date-times of the newer ones, with
// different values, so a result tells which of them the reader used.
constexpr const char* kIde =
    "<ide><cUF>35</cUF><cNF>00000000</cNF><natOp>VENDA</natOp><indPag>1</indPag><mod>55</mod>"
    "<serie>1</serie><nNF>9</nNF><dEmi>2010-05-06</dEmi><dSaiEnt>2010-05-07</dSaiEnt><hSaiEnt>08:09:10</hSaiEnt>"
    "<dhEmi>2024-01-15T10:20:30-03:00</dhEmi><dhSaiEnt>2024-01-16T11:00:00-03:00</dhSaiEnt><tpNF>1</tpNF>"
    "<idDest>2</idDest><indFinal>1</indFinal><indPres>1</indPres><indIntermed>0</indIntermed></ide>";

// Reads into a model of its own and keeps only the message. An exception of a type outside
// platform::Exception is not caught and fails the test.
std::string MensagemAoLer(const std::string& texto) {
    TNFe nfe;
    try {
        Ler(nfe, texto);
    } catch (const quorlen::platform::Exception& e) {
        return e.what();
    }
    return "sem erro";
}

}  // namespace

TEST(NFeRCabecalho, IdAndVersaoMustBeUsable) {
    // A missing, empty, non-numeric or negative version gets the same message as an absent one,
    // and so does an Id without digits. A decimal comma is accepted.
    struct Caso {
        const char* abertura;
        const char* mensagem;
    } casos[] = {
        {"<infNFe versao=\"4.00\">", "Não encontrei o atributo: Id"},
        {"<infNFe versao=\"4.00\" Id=\"NFe\">", "Não encontrei o atributo: Id"},
        {"<infNFe Id=\"NFe3524\">", "Não encontrei o atributo: versao"},
        {"<infNFe versao=\"\" Id=\"NFe3524\">", "Não encontrei o atributo: versao"},
        {"<infNFe versao=\"abc\" Id=\"NFe3524\">", "Não encontrei o atributo: versao"},
        {"<infNFe versao=\"-1\" Id=\"NFe3524\">", "Não encontrei o atributo: versao"},
        {"<infNFe versao=\"4,00\" Id=\"NFe3524\">", "sem erro"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MensagemAoLer(std::string("<NFe>") + c.abertura + "</infNFe></NFe>"), c.mensagem) << c.abertura;

    TNFe nfe;
    // A version that cannot be used must leave this value in place. The Id is stored before the
    // version is checked, so it changes even though the reading fails.
    nfe.infNFe.Versao = 3.1;
    EXPECT_THROW(Ler(nfe, "<NFe><infNFe versao=\"x\" Id=\"NFe3524\"></infNFe></NFe>"), quorlen::platform::Exception);
    EXPECT_EQ(nfe.infNFe.ID, "NFe3524");
    EXPECT_EQ(nfe.infNFe.Versao, 3.1);

    Ler(nfe, "<NFe><infNFe versao=\"4,00\" Id=\"NFe3524\"></infNFe></NFe>");
    EXPECT_EQ(nfe.infNFe.Versao, 4);
}

// Only an NFe holds a signature block, a supplement and a protocol beside
// infNFe: an infNFe in anything else is read without them, and a text with
// no infNFe at all is the reader's own refusal.
TEST(NFeRCabecalho, AnInfNFeOutsideAnNFeIsReadAndATextWithoutOneIsRefused) {
    // Bare, inside a batch, and after an empty NFe that closes before the infNFe begins; in none
    // of them is infNFe inside an NFe.
    const struct {
        const char* antes;
        const char* depois;
    } envelopes[] = {{"", ""}, {"<enviNFe><idLote>1</idLote>", "</enviNFe>"}, {"<x><NFe/>", "</x>"}};
    for (const auto& envelope : envelopes) {
        TNFe nfe;
        Ler(nfe, std::string(envelope.antes) + "<infNFe versao=\"4.00\" Id=\"NFe3524\">" + kIde + "</infNFe>" +
                     envelope.depois);
        EXPECT_EQ(nfe.Ide.nNF, 9) << envelope.antes;
    }
    EXPECT_EQ(MensagemAoLer(""), "Não encontrei o atributo: Id");
    // The element has an Id and a version of its own, but its name is not infNFe, so the result is
    // the same as for an empty text.
    EXPECT_EQ(MensagemAoLer("<CFe><infCFe versao=\"0.08\" Id=\"CFe3524\"/></CFe>"), "Não encontrei o atributo: Id");
}

// The first infNFe is the one a signature check vouches for, though written
// empty: the fields of an infNFe after it are never the note's.
TEST(NFeRCabecalho, AnEmptyFirstInfNFeIsTheSignedElementAndTheNextOneIsNeverRead) {
    // A complete element with note number 9, so a field leaking from it would show up below as 9
    // instead of 0.
    const std::string seguinte = std::string("<infNFe versao=\"4.00\" Id=\"NFe3525\">") + kIde + "</infNFe></NFe>";
    // The first element has no Id, and the valid one after it must not supply it.
    EXPECT_EQ(MensagemAoLer("<NFe><infNFe/>" + seguinte), "Não encontrei o atributo: Id");

    TNFe nfe;
    Ler(nfe, "<NFe><infNFe versao=\"4.00\" Id=\"NFe3524\"/>" + seguinte);
    EXPECT_EQ(nfe.infNFe.ID, "NFe3524");
    // Zero and the empty text are the untouched defaults: the first element counts as the note
    // even though it carries no fields.
    EXPECT_EQ(nfe.Ide.nNF, 0);
    EXPECT_EQ(nfe.Ide.natOp, "");
}

TEST(NFeRCabecalho, TheLayoutVersionDecidesWhichIdentificationFieldsAreRead) {
    // The same text is read under three versions. 2.00 takes the separate date and time fields and
    // keeps both presets, 3.10 takes the date-times and idDest, and 4.00 also reads indIntermed.
    // From 3.10 on the exit time stays 0, because the time is part of dSaiEnt.
    struct Caso {
        const char* versao;
        TDateTime dEmi;
        TDateTime dSaiEnt;
        TDateTime hSaiEnt;
        TpcnDestinoOperacao idDest;
        TindIntermed indIntermed;
    } casos[] = {
        {"2.00", EncodeDate(2010, 5, 6), EncodeDate(2010, 5, 7), EncodeTime(8, 9, 10), TpcnDestinoOperacao::doExterior,
         TindIntermed::iiOperacaoComIntermediador},
        {"3.10", EncodeDateTime(2024, 1, 15, 10, 20, 30), EncodeDateTime(2024, 1, 16, 11, 0, 0), 0,
         TpcnDestinoOperacao::doInterestadual, TindIntermed::iiOperacaoComIntermediador},
        {"4.00", EncodeDateTime(2024, 1, 15, 10, 20, 30), EncodeDateTime(2024, 1, 16, 11, 0, 0), 0,
         TpcnDestinoOperacao::doInterestadual, TindIntermed::iiOperacaoSemIntermediador},
    };
    for (const auto& c : casos) {
        TNFe nfe;
        // Values the text must leave alone where its layout has no such field.
        nfe.Ide.idDest = TpcnDestinoOperacao::doExterior;
        // The text says 0, without an intermediary, so this preset survives exactly where the
        // layout does not read the field.
        nfe.Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
        Ler(nfe, Documento(c.versao, kIde));
        EXPECT_EQ(nfe.Ide.dEmi, c.dEmi) << c.versao;
        EXPECT_EQ(nfe.Ide.dSaiEnt, c.dSaiEnt) << c.versao;
        EXPECT_EQ(nfe.Ide.hSaiEnt, c.hSaiEnt) << c.versao;
        EXPECT_EQ(nfe.Ide.idDest, c.idDest) << c.versao;
        EXPECT_EQ(nfe.Ide.indIntermed, c.indIntermed) << c.versao;
        // Read in every layout.
        EXPECT_EQ(nfe.Ide.indPag, TpcnIndicadorPagamento::ipPrazo) << c.versao;
        // The text has eight zeros, and a zero code ends up as -2, like an absent one.
        EXPECT_EQ(nfe.Ide.cNF, -2) << c.versao;
    }
}

TEST(NFeRCabecalho, SingleQuotedAttributesReadLikeDoubleQuoted) {
    TNFe nfe;
    // Covers the attributes of infNFe and of an item, which both have to be found in single
    // quotes.
    Ler(nfe, "<NFe><infNFe versao='4.00' Id='NFe" + std::string(kChave) +
                 "'><ide><nNF>7</nNF></ide><det nItem='1'><prod><cProd>A</cProd></prod></det><total/></infNFe></NFe>");
    EXPECT_EQ(nfe.infNFe.ID, "NFe" + std::string(kChave));
    EXPECT_EQ(nfe.Ide.nNF, 7);
    ASSERT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.Det[0].Prod.cProd, "A");
}

TEST(NFeRCabecalho, AnAbsentNumericCodeReadsAsMinusTwoAndAnAbsentPaymentIndicatorAsNone) {
    TNFe nfe;
    // Preset to another value, so that ipNenhum proves the absent field was written and not merely
    // left alone.
    nfe.Ide.indPag = TpcnIndicadorPagamento::ipOutras;
    Ler(nfe, Documento("4.00", "<ide><nNF>1</nNF></ide>"));
    EXPECT_EQ(nfe.Ide.cNF, -2);
    EXPECT_EQ(nfe.Ide.indPag, TpcnIndicadorPagamento::ipNenhum);
}

TEST(NFeRCabecalho, DocumentWithoutRecipientKeepsItButForTheIndicator) {
    TNFe nfe;
    nfe.Dest.xNome = "ANTERIOR";
    nfe.Dest.EnderDest.xMun = "CAMPINAS";
    Ler(nfe, Documento("4.00", "<ide><mod>65</mod></ide>"));
    // With no recipient in the text the indicator is still set to non-contributor, while the name
    // and the city from before stay.
    EXPECT_EQ(nfe.Dest.indIEDest, TpcnindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe.Dest.xNome, "ANTERIOR");
    EXPECT_EQ(nfe.Dest.EnderDest.xMun, "CAMPINAS");
}

TEST(NFeRCabecalho, AddressesWithoutCountryOnlyDefaultForIssuerAndRecipient) {
    TNFe nfe;
    // A leftover country code has to give way to the default: an issuer's address without a
    // country reads as 1058, BRASIL.
    nfe.Emit.EnderEmit.cPais = 99;
    Ler(nfe, Documento("4.00",
                       "<emit><CPF>12345678909</CPF><enderEmit><xMun>SANTOS</xMun></enderEmit></emit>"
                       "<dest><CNPJ></CNPJ><CPF>98765432100</CPF><enderDest><cPais>1600</cPais><xPais>CHINA</xPais>"
                       "</enderDest></dest><retirada><xMun>OSASCO</xMun></retirada>"));
    EXPECT_EQ(nfe.Emit.CNPJCPF, "12345678909");
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
    // The empty CNPJ that comes first does not end the search for a document; the CPF after it is
    // taken.
    EXPECT_EQ(nfe.Dest.CNPJCPF, "98765432100");
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1600);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, "CHINA");
    EXPECT_EQ(nfe.Retirada.xMun, "OSASCO");
    // The pickup address gets no default country, unlike the issuer's.
    EXPECT_EQ(nfe.Retirada.cPais, 0);
    EXPECT_EQ(nfe.Retirada.xPais, "");
}

TEST(NFeRCabecalho, ReferencedDocumentsReadEachFormAndTheCouponFromTheWholeGroup) {
    TNFe nfe;
    Ler(nfe, Documento("4.00",
                       "<ide><nNF>1</nNF>"
                       "<NFref><refNFe>35231211222333000181550010000000991000000990</refNFe></NFref>"
                       "<NFref><refNF><cUF>35</cUF><AAMM>2312</AAMM><CNPJ>11222333000181</CNPJ><mod>01</mod>"
                       "<serie>2</serie><nNF>4567</nNF></refNF></NFref>"
                       "<NFref><refNFP><cUF>41</cUF><AAMM>2311</AAMM><CPF>12345678909</CPF><IE>ISENTO</IE>"
                       "<mod>04</mod><serie>0</serie><nNF>12</nNF></refNFP></NFref>"
                       "<NFref><refECF><mod>2D</mod><nECF>003</nECF><nCOO>000123</nCOO></refECF></NFref>"
                       "</ide>"));
    // Asserted because the checks below index all four references.
    ASSERT_EQ(nfe.Ide.NFref.Count(), 4);

    const auto& chave = nfe.Ide.NFref[0];
    EXPECT_EQ(chave.refNFe, "35231211222333000181550010000000991000000990");
    // A reference fills the form it was written in, and the other forms keep their default values.
    EXPECT_EQ(chave.RefNF, TRefNF{});
    EXPECT_EQ(chave.RefNFP, TRefNFP{});
    EXPECT_EQ(chave.refCTe, "");
    EXPECT_EQ(chave.RefECF.modelo, TpcnECFModRef::ECFModRefVazio);

    const auto& papel = nfe.Ide.NFref[1];
    // The model is a number here, so "01" becomes 1. In the rural producer's reference it is text,
    // yet "04" also loses its zero and reads as "4".
    EXPECT_EQ(papel.RefNF.modelo, 1);
    EXPECT_EQ(papel.RefNF.AAMM, "2312");
    EXPECT_EQ(papel.RefNF.nNF, 4567);
    EXPECT_EQ(papel.RefNFP, TRefNFP{});

    const auto& produtor = nfe.Ide.NFref[2];
    EXPECT_EQ(produtor.RefNFP.modelo, "4");
    EXPECT_EQ(produtor.RefNFP.CNPJCPF, "12345678909");
    EXPECT_EQ(produtor.RefNFP.cUF, 41);
    EXPECT_EQ(produtor.RefNF, TRefNF{});

    const auto& cupom = nfe.Ide.NFref[3];
    EXPECT_EQ(cupom.RefECF.modelo, TpcnECFModRef::ECFModRef2D);
    // The coupon's order number is text and keeps its leading zeros.
    EXPECT_EQ(cupom.RefECF.nCOO, "000123");
}

TEST(NFeRCabecalho, AuthorisedPartiesReplaceWhatTheListHeld) {
    TNFe nfe;
    // An entry left over from before. Three entries after the reading, and not four, show that the
    // list was emptied first.
    nfe.autXML->New().CNPJCPF = "anterior";
    Ler(nfe, Documento("4.00",
                       "<autXML><CNPJ>11222333000181</CNPJ></autXML><autXML><CPF>12345678909</CPF></autXML>"
                       "<autXML><CNPJ>11444777000161</CNPJ></autXML>"));
    ASSERT_EQ(nfe.autXML->Count(), 3);
    // The entries keep the order of the text, with CNPJ and CPF sharing one field.
    EXPECT_EQ(nfe.autXML->GetItem(0).CNPJCPF, "11222333000181");
    EXPECT_EQ(nfe.autXML->GetItem(1).CNPJCPF, "12345678909");
    EXPECT_EQ(nfe.autXML->GetItem(2).CNPJCPF, "11444777000161");
}
