/*
 * Fills in-memory note models that the writer tests can turn into XML. The two document builders
 * first call the shared helpers for the identification and the issuer, then add what belongs to
 * their own model, so a change in a helper reaches both documents. Plain fields are overwritten
 * but list entries are appended with New(), so each builder expects a fresh TNFe: a second call on
 * the same object would double its references, volumes or payments. The amounts agree with each
 * other, and the access keys are made of the same fields the model holds.
 */
#pragma once
// Hand-made documents for the NF-e writer tests: an NF-e (model 55) with every
// group the head and closing writers know, and an NFC-e (model 65) as a
// point-of-sale note carries it. Made-up CNPJs and CPFs with valid check
// digits; the time zone is pinned by the tests, not here.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/nfe/NFe.h"
#include "platform/DateTime.h"

namespace quorlen::nfe::teste {

// This number is also part of the issuer's access keys. The NF-e protocol builds its key from the
// constant, but the NFC-e QR code holds the same digits as literal text, so changing the value
// here means editing that text too.
inline constexpr const char* kCNPJEmitente = "12345678000195";
inline constexpr const char* kCNPJDestinatario = "98765432000198";
inline constexpr const char* kCNPJTransportadora = "45612378000184";
inline constexpr const char* kCNPJRespTec = "74185296000107";
inline constexpr const char* kCPFConsumidor = "12345678909";

inline void PreencherEmitente(TNFe& nfe) {
    TEmit& emit = nfe.Emit;
    emit.CNPJCPF = kCNPJEmitente;
    emit.xNome = "Comercio de Utilidades Quorlen Ltda";
    emit.xFant = "Quorlen";
    emit.EnderEmit.xLgr = "Rua das Flores";
    emit.EnderEmit.nro = "100";
    emit.EnderEmit.xCpl = "Sala 2";
    emit.EnderEmit.xBairro = "Centro";
    emit.EnderEmit.cMun = 3550308;
    emit.EnderEmit.xMun = "Sao Paulo";
    emit.EnderEmit.UF = "SP";
    // Held as a number, so the leading zero of the eight-digit postal code 01001000 is not in the
    // model.
    emit.EnderEmit.CEP = 1001000;
    emit.EnderEmit.fone = "(11) 3333-4444";
    emit.IE = "110.042.490.114";
    emit.CRT = TpcnCRT::crtRegimeNormal;
}

// The modelo argument goes into ide.modelo and nothing else here depends on it. Print format,
// final consumer and buyer presence differ between the two documents, so the callers set them
// afterwards.
inline void PreencherIdentificacao(TNFe& nfe, int modelo) {
    nfe.infNFe.Versao = 4.0;
    TIde& ide = nfe.Ide;
    ide.cUF = 35;
    ide.cNF = 24681357;
    ide.natOp = "Venda de mercadoria";
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 1234;
    // Year and month enter the access key as 2403. The NF-e protocol's receipt time, 14:08:30, is
    // 81 seconds after this moment, so moving the issue date means moving that one too.
    ide.dEmi = platform::EncodeDateTime(2024, 3, 5, 14, 7, 9);
    ide.tpNF = common::TpcnTipoNFe::tnSaida;
    ide.idDest = TpcnDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpEmis = common::TpcnTipoEmissao::teNormal;
    ide.tpAmb = common::TpcnTipoAmbiente::taProducao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.procEmi = common::TpcnProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "Quorlen 1.0";
}

// An NF-e 4.00 between two companies, authorised (nfeProc), without items.
inline void PreencherNFe55(TNFe& nfe) {
    PreencherIdentificacao(nfe, 55);
    TIde& ide = nfe.Ide;
    ide.dSaiEnt = platform::EncodeDateTime(2024, 3, 6, 8, 0, 0);
    ide.tpImp = common::TpcnTipoImpressao::tiRetrato;
    ide.indFinal = TpcnConsumidorFinal::cfNao;
    ide.indPres = TpcnPresencaComprador::pcNao;
    ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
    // Two entries, each holding a different kind of reference: this one a whole access key, the
    // next the separate fields of an older note. The key is built from its parts, among them
    // series 2, number 77 and code 13572468, so its check digit need not be typed.
    TNFrefCollectionItem& ref = ide.NFref.New();
    ref.refNFe = common::MontarChaveAcesso(35, platform::EncodeDate(2024, 2, 10), kCNPJDestinatario, 2, 77, 1,
                                           13572468, 55, -1);
    TNFrefCollectionItem& refNF = ide.NFref.New();
    refNF.RefNF.cUF = 35;
    refNF.RefNF.AAMM = "2401";
    refNF.RefNF.CNPJ = kCNPJDestinatario;
    refNF.RefNF.modelo = 1;
    refNF.RefNF.serie = 3;
    refNF.RefNF.nNF = 4567;

    PreencherEmitente(nfe);

    TDest& dest = nfe.Dest;
    dest.CNPJCPF = kCNPJDestinatario;
    // The ampersand must be escaped in XML, as must the one in the seller's observation and the
    // angle brackets in infCpl below. Plain words in all three places would leave escaping
    // uncovered.
    dest.xNome = "Distribuidora Exemplo S/A & Filhos";
    dest.EnderDest.xLgr = "Avenida Brasil";
    dest.EnderDest.nro = "2000";
    dest.EnderDest.xBairro = "Jardim America";
    dest.EnderDest.cMun = 3304557;
    dest.EnderDest.xMun = "Rio de Janeiro";
    dest.EnderDest.UF = "RJ";
    dest.EnderDest.CEP = 20040002;
    dest.EnderDest.fone = "21 2222-1111";
    dest.indIEDest = common::TpcnindIEDest::inContribuinte;
    dest.IE = "12.345.678";
    dest.Email = "compras@exemplo.com.br";

    TEntrega& entrega = nfe.Entrega;
    entrega.CNPJCPF = kCNPJDestinatario;
    entrega.xNome = "Deposito Exemplo";
    entrega.xLgr = "Rua do Porto";
    entrega.nro = "5";
    entrega.xBairro = "Caju";
    entrega.cMun = 3304557;
    entrega.xMun = "Rio de Janeiro";
    entrega.UF = "RJ";

    nfe.autXML->New().CNPJCPF = kCNPJRespTec;

    // Products of 1000 plus freight of 50 give the note's 1050, and the ICMS of 180 is 18% of the
    // base of 1000. The invoice, its single instalment and the payment below repeat the 1050, so
    // they change together.
    TICMSTot& tot = nfe.Total.ICMSTot;
    tot.vBC = platform::Currency::FromDouble(1000);
    tot.vICMS = platform::Currency::FromDouble(180);
    tot.vProd = platform::Currency::FromDouble(1000);
    tot.vFrete = platform::Currency::FromDouble(50);
    tot.vNF = platform::Currency::FromDouble(1050);
    tot.vTotTrib = platform::Currency::FromDouble(312.45);

    TTransp& transp = nfe.Transp;
    transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
    transp.Transporta.CNPJCPF = kCNPJTransportadora;
    transp.Transporta.xNome = "Transportes Rapidos Ltda";
    transp.Transporta.IE = "ISENTO";
    transp.Transporta.xEnder = "Rodovia 1, km 2";
    transp.Transporta.xMun = "Campinas";
    transp.Transporta.UF = "SP";
    transp.veicTransp.placa = "ABC1D23";
    transp.veicTransp.UF = "SP";
    TVolCollectionItem& vol = transp.Vol.New();
    vol.qVol = 3;
    vol.esp = "CAIXA";
    vol.pesoL = platform::Currency::FromDouble(12.5);
    vol.pesoB = platform::Currency::FromDouble(13.25);
    vol.Lacres.New().nLacre = "L-001";

    nfe.Cobr.Fat.nFat = "1234";
    nfe.Cobr.Fat.vOrig = platform::Currency::FromDouble(1050);
    nfe.Cobr.Fat.vLiq = platform::Currency::FromDouble(1050);
    TDupCollectionItem& dup = nfe.Cobr.Dup.New();
    dup.nDup = "001";
    dup.dVenc = platform::EncodeDate(2024, 4, 5);
    dup.vDup = platform::Currency::FromDouble(1050);

    TpagCollectionItem& pag = nfe.pag.New();
    pag.indPag = TpcnIndicadorPagamento::ipPrazo;
    pag.tPag = TpcnFormaPagamento::fpBoletoBancario;
    pag.vPag = platform::Currency::FromDouble(1050);

    nfe.InfAdic.infCpl = "Pedido 998 <urgente>";
    TobsItem& obs = nfe.InfAdic.obsCont.New();
    obs.xCampo = "Vendedor & Cia";
    obs.xTexto = "Maria";
    TobsItem& fisco = nfe.InfAdic.obsFisco.New();
    // The blanks on both sides are part of the stored value, so an expected output has to settle
    // what becomes of them.
    fisco.xCampo = " Regime ";
    fisco.xTexto = "Especial";
    TprocRefCollectionItem& proc = nfe.InfAdic.procRef.New();
    proc.nProc = "PROC-42";
    proc.indProc = TpcnIndicadorProcesso::ipSEFAZ;

    nfe.compra.xPed = "998";

    nfe.infRespTec.CNPJ = kCNPJRespTec;
    nfe.infRespTec.xContato = "Suporte Quorlen";
    nfe.infRespTec.email = "suporte@quorlen.com.br";
    nfe.infRespTec.fone = "1140041234";

    TProcNFe& prot = nfe.procNFe;
    prot.tpAmb = common::TpcnTipoAmbiente::taProducao;
    prot.verAplic = "SP_NFE_PL009_V4";
    // Built from the identification already filled in above, so the protocol's key follows changes
    // to the state, date, series, number or code. It must stay after PreencherIdentificacao.
    prot.chNFe = common::MontarChaveAcesso(ide.cUF, ide.dEmi, kCNPJEmitente, ide.serie, ide.nNF, 1, ide.cNF, 55, -1);
    prot.dhRecbto = platform::EncodeDateTime(2024, 3, 5, 14, 8, 30);
    prot.nProt = "135240000123456";
    prot.digVal = "q1W2e3R4t5Y6u7I8o9P0aSdFgHj=";
    prot.cStat = 100;
    prot.xMotivo = "Autorizado o uso da NF-e";
}

// An NFC-e 4.00 to an unidentified consumer, signed, with its QR code.
inline void PreencherNFCe65(TNFe& nfe) {
    PreencherIdentificacao(nfe, 65);
    TIde& ide = nfe.Ide;
    ide.tpImp = common::TpcnTipoImpressao::tiNFCe;
    ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TpcnPresencaComprador::pcPresencial;
    PreencherEmitente(nfe);

    TICMSTot& tot = nfe.Total.ICMSTot;
    tot.vProd = platform::Currency::FromDouble(35.9);
    tot.vNF = platform::Currency::FromDouble(35.9);
    nfe.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;

    // Two payments of 20 make 40, and the change of 4.10, kept on the list itself and not on an
    // entry, brings that back to the total of 35.90.
    TpagCollectionItem& dinheiro = nfe.pag.New();
    dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
    dinheiro.vPag = platform::Currency::FromDouble(20);
    TpagCollectionItem& cartao = nfe.pag.New();
    cartao.tPag = TpcnFormaPagamento::fpCartaoDebito;
    cartao.vPag = platform::Currency::FromDouble(20);
    cartao.tpIntegra = common::TtpIntegra::tiPagNaoIntegrado;
    cartao.tBand = TpcnBandeiraCartao::bcVisa;
    nfe.pag.vTroco = platform::Currency::FromDouble(4.1);

    // The key in this text is literal and must match the helpers' fields: 35, 2403, the issuer's
    // CNPJ, 65, 001, 000001234, 1, 24681357 and the check digit 8. Changing any of those means
    // recomputing that last digit and editing the text by hand.
    nfe.infNFeSupl.qrCode =
        "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35240312345678000195650010000012341246813578|2|1|1|"
        "0123456789ABCDEF0123456789ABCDEF01234567";
    nfe.infNFeSupl.urlChave = "https://www.nfce.fazenda.sp.gov.br/consulta";

    nfe.signature.DigestValue = "dGVzdGUgZGUgZGlnZXN0";
    nfe.signature.SignatureValue = "YXNzaW5hdHVyYSBkZSB0ZXN0ZQ==";
    nfe.signature.X509Certificate = "Y2VydGlmaWNhZG8gZGUgdGVzdGU=";
}

}  // namespace quorlen::nfe::teste
