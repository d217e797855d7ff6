/*
 * Builds a text description of the NF-e TXT layout for a given version, with one line for each
 * record and its fields in order. The content lives in four constant tables, one per version,
 * whose rows name a group, a record and the fields of that record. ObterLayoutTXT finds the table
 * by its version text, has TextoDoRegistro turn each row into a line, joins the lines in table
 * order and converts the result to upper case. Nothing is modified at run time, so calls share
 * only constant data and need no particular order. Changing a layout therefore means editing its
 * table, while changing the punctuation means editing TextoDoRegistro.
 */
#include "fiscal/nfe/escrita/NFeLayoutTXT.h"

#include <algorithm>
#include <span>

#include "platform/Text.h"

namespace quorlen::nfe {

namespace {

// Selects the punctuation that TextoDoRegistro puts around the texts of a row. With the same two
// texts "A B", Campos gives "|A¨|B¨", Fixos gives "|A|B|" and SemCampos gives a single bar without
// looking at the texts. SemBarra adds nothing of its own after the record name; in layout 1.10 it
// makes record N end without the bar that the other three layouts give it.
enum class TForma {
    // "|TAG¨" per field.
    Campos,
    // Fixed texts between bars, each followed by a bar.
    Fixos,
    // No field: the record name and a bar.
    SemCampos,
    // No field and no bar.
    SemBarra
};

// One template; the fields or fixed texts are separated by blanks.
struct TRegistro {
    // Printed between angle brackets at the start of the line. Several rows may share one group,
    // as E, E02 and E03 do under E01, so it does not identify a row. The longest group in the
    // tables has five characters, which makes seven with the brackets and still fits the
    // eight-character column that TextoDoRegistro sets aside.
    const char* grupo;
    // Printed as it stands and never split, which is why "NOTA FISCAL" can contain a blank here.
    // It often differs from the group: the row for group I01 writes record I.
    const char* registro;
    // The order of the names is the order of the fields on the line, so moving one changes the
    // described layout. Long lists are written as adjacent literals that the compiler joins with
    // nothing in between; the blank at the end of each piece is what keeps "finNFe " and
    // "indFinal" apart. Exactly one blank belongs between names, because a second one would
    // produce an extra placeholder with no name.
    const char* campos;
    // Rows that give only three values get Campos through this default, which covers the ordinary
    // records. A row made of constants, or one without fields, has to name its form explicitly.
    // The member must stay last for the three-value rows to keep working.
    TForma forma = TForma::Campos;
};

// Layout 4.00.
// clang-format off
const TRegistro k400[] = {
    {"B", "NOTA FISCAL", "1", TForma::Fixos},
    {"B01", "A", "4.00 ^id^", TForma::Fixos},
    {"B01", "B", "cUF cNF NatOp mod serie nNF dhEmi dhSaiEnt tpNF idDest cMunFG tpImp tpEmis CDV tpAmb finNFe "
     "indFinal indPres procEmi verProc dhCont xJust"},
    {"BA", "BA02", "refNFe"},
    {"BA03", "BA03", "cUF AAMM CNPJ Mod serie nNF"},
    {"BA10", "BA10", "cUF AAMM IE Mod serie nNF refCTe"},
    {"BA13", "BA13", "CNPJ"},
    {"BA14", "BA14", "CPF"},
    {"BA20", "BA20", "mod nECF nCOO"},
    {"C01", "C", "XNome XFant IE IEST IM CNAE CRT"},
    {"C01", "C02", "CNPJ"},
    {"C01", "C02a", "CPF"},
    {"C05", "C05", "XLgr Nro xCpl xBairro CMun XMun UF CEP CPais XPais Fone"},
    {"D01", "D", "CNPJ XOrgao Matr XAgente Fone UF NDAR DEmi VDAR RepEmi DPag"},
    {"E01", "E", "XNome indIEDest IE ISUF IM EMAIL"},
    {"E01", "E02", "CNPJ"},
    {"E01", "E03", "CPF"},
    {"E01", "E03a", "idEstrangeiro"},
    {"E05", "E05", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone"},
    {"F01", "F", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone Email IE"},
    {"F01", "F02", "CNPJ"},
    {"F01", "F02a", "CPF"},
    {"F01", "F02b", "XNome"},
    {"G01", "G", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone Email IE"},
    {"G01", "G02", "CNPJ"},
    {"G01", "G02a", "CPF"},
    {"G01", "G02b", "XNome"},
    {"G01", "GA02", "CNPJ"},
    {"G01", "GA03", "CPF"},
    {"H01", "H", "NItem InfAdProd"},
    {"I01", "I", "CProd CEAN XProd NCM EXTIPI CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib VUnTrib VFrete VSeg "
     "VDesc VOutro indTot xPed nItemPed nFCI indEscala CNPJFab cBenef"},
    {"I05A", "I05a", "NVE"},
    {"I05c", "I05c", "CEST"},
    {"I18", "I18", "NDI DDI XLocDesemb UFDesemb DDesemb tpViaTransp vAFRMM tpIntermedio CNPJ UFTerceiro CExportador"},
    {"I25", "I25", "NAdicao NSeqAdic CFabricante VDescDI nDraw"},
    {"I50", "I50", "nDraw"},
    {"I52", "I52", "nRE chNFe qExport"},
    {"I80", "I80", "nLote qLote dFab dVal cAgreg"},
    {"J01", "JA", "tpOp chassi cCor xCor pot Cilin pesoL pesoB NSerie TpComb NMotor CMT Dist AnoMod AnoFab TpPint "
     "TpVeic EspVeic VIN CondVeic CMod cCorDENATRAN lota tpRest"},
    {"K01", "K", "cProdANVISA xMotivoIsencao vPMC"},
    {"L01", "L", "TpArma NSerie NCano Descr"},
    {"LA", "LA", "cProdANP descANP pGLP pGNn pGNi vPart CODIF qTemp UFCons"},
    {"LA07", "LA07", "QBCProd VAliqProd VCIDE"},
    {"LA11", "LA11", "nBico nBomba nTanque vEncIni vEncFin"},
    {"LB", "LB", "nRECOPI"},
    {"M01", "M", "VTotTrib"},
    {"N01", "N", "", TForma::SemCampos},
    {"N02", "N02", "Orig CST ModBC VBC PICMS VICMS pFCP vFCP"},
    {"N03", "N03", "Orig CST ModBC VBC PICMS VICMS vBCFCP pFCP vFCP ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST "
     "vBCFCPST pFCPST vFCPST"},
    {"N04", "N04", "Orig CST ModBC PRedBC VBC PICMS VICMS vBCFCP pFCP vFCP VICMSDeson MotDesICMS"},
    {"N05", "N05", "Orig CST ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST vBCFCPST pFCPST vFCPST VICMSDeson "
     "MotDesICMS"},
    {"N06", "N06", "Orig CST vICMSDeson MotDesICMS"},
    {"N07", "N07", "Orig CST ModBC PRedBC VBC PICMS VICMSOp PDif VICMSDif VICMS vBCFCP pFCP vFCP"},
    {"N08", "N08", "Orig CST VBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet "
     "vBCEfet pICMSEfet vICMSEfet"},
    {"N09", "N09", "Orig CST ModBC PRedBC VBC PICMS VICMS vBCFCP pFCP vFCP ModBCST PMVAST PRedBCST VBCST PICMSST "
     "VICMSST vBCFCPST pFCPST vFCPST VICMSDeson MotDesICMS"},
    {"N10", "N10", "Orig CST ModBC VBC PRedBC PICMS VICMS vBCFCP pFCP vFCP ModBCST PMVAST PRedBCST VBCST PICMSST "
     "VICMSST vBCFCPST pFCPST vFCPST VICMSDeson MotDesICMS"},
    {"N10a", "N10a", "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST pBCOp UFST"},
    {"N10b", "N10b", "Orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet vBCSTDest "
     "vICMSSTDest pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
    {"N10c", "N10c", "Orig CSOSN pCredSN vCredICMSSN"},
    {"N10d", "N10d", "Orig CSOSN"},
    {"N10e", "N10e", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST pCredSN "
     "vCredICMSSN"},
    {"N10f", "N10f", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST"},
    {"N10g", "N10g", "Orig CSOSN vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet "
     "vBCEfet pICMSEfet vICMSEfet"},
    {"N10h", "N10h", "Orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST "
     "pFCPST vFCPST pCredSN vCredICMSSN"},
    {"NA", "NA", "vBCUFDest vBCFCPUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart vFCPUFDest vICMSUFDest "
     "vICMSUFRemet"},
    {"O01", "O", "CNPJProd CSelo QSelo CEnq"},
    {"O07", "O07", "CST VIPI"},
    {"O07", "O10", "VBC PIPI VIPI"},
    {"O07", "O11", "QUnid VUnid VIPI"},
    {"O08", "O08", "CST"},
    {"P01", "P", "VBC VDespAdu VII VIOF"},
    {"Q01", "Q", "", TForma::SemCampos},
    {"Q02", "Q02", "CST VBC PPIS VPIS"},
    {"Q03", "Q03", "CST QBCProd VAliqProd VPIS"},
    {"Q04", "Q04", "CST"},
    {"Q05", "Q05", "CST VPIS"},
    {"Q05", "Q07", "VBC PPIS VPIS"},
    {"Q05", "Q10", "QBCProd VAliqProd"},
    {"R01", "R", "VPIS"},
    {"R01", "R02", "VBC PPIS VPIS"},
    {"R01", "R04", "QBCProd VAliqProd VPIS"},
    {"S01", "S", "", TForma::SemCampos},
    {"S02", "S02", "CST VBC PCOFINS VCOFINS"},
    {"S03", "S03", "CST QBCProd VAliqProd VCOFINS"},
    {"S04", "S04", "CST"},
    {"S05", "S05", "CST VCOFINS"},
    {"S05", "S07", "VBC PCOFINS"},
    {"S05", "S09", "QBCProd VAliqProd"},
    {"T01", "T", "VCOFINS"},
    {"T01", "T02", "VBC PCOFINS"},
    {"T01", "T04", "QBCProd VAliqProd"},
    {"U01", "U", "VBC VAliq VISSQN CMunFG CListServ VDeducao VOutro VDescIncond VDescCond VISSRet IndISS CServico "
     "CMun CPais NProcesso IndIncentivo"},
    {"U50", "UA", "PDevol"},
    {"U60", "UA3", "vIPIDevol"},
    {"W01", "W", "", TForma::SemCampos},
    {"W02", "W02", "vBC vICMS vICMSDeson vFCP vBCST vST vFCPST vFCPSTRet vProd vFrete vSeg vDesc vII vIPI vIPIDevol "
     "vPIS vCOFINS vOutro vNF vTotTrib"},
    {"W04c", "W04c", "vFCPUFDest"},
    {"W04e", "W04e", "vICMSUFDest"},
    {"W04g", "W04g", "vICMSUFRemet"},
    {"W17", "W17", "VServ VBC VISS VPIS VCOFINS dCompet vDeducao vOutro vDescIncond vDescCond vISSRet cRegTrib"},
    {"W23", "W23", "VRetPIS VRetCOFINS VRetCSLL VBCIRRF VIRRF VBCRetPrev VRetPrev"},
    {"X01", "X", "ModFrete"},
    {"X03", "X03", "XNome IE XEnder XMun UF"},
    {"X03", "X04", "CNPJ"},
    {"X03", "X05", "CPF"},
    {"X11", "X11", "VServ VBCRet PICMSRet VICMSRet CFOP CMunFG"},
    {"X18", "X18", "Placa UF RNTC"},
    {"X22", "X22", "Placa UF RNTC"},
    {"X25a", "X25a", "Vagao"},
    {"X25b", "X25b", "Balsa"},
    {"X26", "X26", "QVol Esp Marca NVol PesoL PesoB"},
    {"X26", "X33", "NLacre"},
    {"Y01", "Y", "", TForma::SemCampos},
    {"Y02", "Y02", "NFat VOrig VDesc VLiq"},
    {"Y07", "Y07", "NDup DVenc VDup"},
    {"YA01", "YA", "", TForma::SemCampos},
    {"YA01a", "YA01", "indPag tPag vPag"},
    {"YA04", "YA04", "CNPJ tBand cAut"},
    {"YA09", "YA09", "vTroco"},
    {"Z01", "Z", "InfAdFisco InfCpl"},
    {"Z04", "Z04", "XCampo XTexto"},
    {"Z07", "Z07", "XCampo XTexto"},
    {"Z10", "Z10", "NProc IndProc"},
    {"ZA", "ZA", "UFSaidaPais XLocExporta XLocDespacho"},
    {"ZB", "ZB", "XNEmp XPed XCont"},
    {"ZC", "ZB", "Safra Ref QTotMes QTotAnt QTotGer VFor VTotDed VLiqFor"},
    {"ZC04", "ZC04", "Dia Qtde"},
    {"ZC10", "ZC10", "XDed VDed"},
    {"ZD01", "ZD01", "CNPJ xContato email fone"},
    {"ZD07", "ZD07", "idCSRT hashCSRT"},
};
// clang-format on

// Layout 3.10.
// clang-format off
const TRegistro k310[] = {
    {"B", "NOTA FISCAL", "1", TForma::Fixos},
    {"B01", "A", "3.10 ^id^", TForma::Fixos},
    {"B01", "B", "cUF cNF NatOp indPag mod serie nNF dhEmi dhSaiEnt tpNF idDest cMunFG tpImp tpEmis CDV tpAmb finNFe "
     "indFinal indPres procEmi verProc dhCont xJust"},
    {"BA", "BA02", "refNFe"},
    {"BA03", "BA03", "cUF AAMM CNPJ Mod serie nNF"},
    {"BA10", "BA10", "cUF AAMM IE Mod serie nNF refCTe"},
    {"BA13", "BA13", "CNPJ"},
    {"BA14", "BA14", "CPF"},
    {"BA20", "BA20", "mod nECF nCOO"},
    {"C01", "C", "XNome XFant IE IEST IM CNAE CRT"},
    {"C01", "C02", "CNPJ"},
    {"C01", "C02a", "CPF"},
    {"C05", "C05", "XLgr Nro xCpl xBairro CMun XMun UF CEP CPais XPais Fone"},
    {"D01", "D", "CNPJ XOrgao Matr XAgente Fone UF NDAR DEmi VDAR RepEmi DPag"},
    {"E01", "E", "XNome indIEDest IE ISUF IM EMAIL"},
    {"E01", "E02", "CNPJ"},
    {"E01", "E03", "CPF"},
    {"E01", "E03a", "idEstrangeiro"},
    {"E05", "E05", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone"},
    {"F01", "F", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone Email IE"},
    {"F01", "F02", "CNPJ"},
    {"F01", "F02a", "CPF"},
    {"G01", "G", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone Email IE"},
    {"G01", "G02", "CNPJ"},
    {"G01", "G02a", "CPF"},
    {"G01", "GA02", "CNPJ"},
    {"G01", "GA03", "CPF"},
    {"H01", "H", "NItem InfAdProd"},
    {"I01", "I", "CProd CEAN XProd NCM EXTIPI CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib VUnTrib VFrete VSeg "
     "VDesc VOutro indTot xPed nItemPed nFCI"},
    {"I05A", "I05a", "NVE"},
    {"I05c", "I05c", "CEST"},
    {"I18", "I18", "NDI DDI XLocDesemb UFDesemb DDesemb tpViaTransp vAFRMM tpIntermedio CNPJ UFTerceiro CExportador"},
    {"I25", "I25", "NAdicao NSeqAdic CFabricante VDescDI nDraw"},
    {"I50", "I50", "nDraw"},
    {"I52", "I52", "nRE chNFe qExport"},
    {"J01", "JA", "tpOp chassi cCor xCor pot Cilin pesoL pesoB NSerie TpComb NMotor CMT Dist AnoMod AnoFab TpPint "
     "TpVeic EspVeic VIN CondVeic CMod cCorDENATRAN lota tpRest"},
    {"K01", "K", "NLote QLote DFab DVal VPMC"},
    {"L01", "L", "TpArma NSerie NCano Descr"},
    {"LA", "LA", "cProdANP pMixGN CODIF qTemp UFCons"},
    {"LA07", "LA07", "QBCProd VAliqProd VCIDE"},
    {"LB", "LB", "nRECOPI"},
    {"M01", "M", "VTotTrib"},
    {"N01", "N", "", TForma::SemCampos},
    {"N02", "N02", "Orig CST ModBC VBC PICMS VICMS"},
    {"N03", "N03", "Orig CST ModBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"N04", "N04", "Orig CST ModBC PRedBC VBC PICMS VICMS VICMSDeson MotDesICMS"},
    {"N05", "N05", "Orig CST ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST VICMSDeson MotDesICMS"},
    {"N06", "N06", "Orig CST vICMSDeson MotDesICMS"},
    {"N07", "N07", "Orig CST ModBC PRedBC VBC PICMS VICMSOp PDif VICMSDif VICMS"},
    {"N08", "N08", "Orig CST VBCSTRet VICMSSTRet"},
    {"N09", "N09", "Orig CST ModBC PRedBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST VICMSDeson "
     "MotDesICMS"},
    {"N10", "N10", "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST VICMSDeson "
     "MotDesICMS"},
    {"N10a", "N10a", "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST pBCOp UFST"},
    {"N10b", "N10b", "Orig CST vBCSTRet vICMSSTRet vBCSTDest vICMSSTDest"},
    {"N10c", "N10c", "Orig CSOSN pCredSN vCredICMSSN"},
    {"N10d", "N10d", "Orig CSOSN"},
    {"N10e", "N10e", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
    {"N10f", "N10f", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {"N10g", "N10g", "Orig CSOSN vBCSTRet vICMSSTRet"},
    {"N10h", "N10h", "Orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pCredSN "
     "vCredICMSSN"},
    {"NA", "NA", "vBCUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart vFCPUFDest vICMSUFDest vICMSUFRemet"},
    {"O01", "O", "CNPJProd CSelo QSelo CEnq"},
    {"O07", "O07", "CST VIPI"},
    {"O07", "O10", "VBC PIPI VIPI"},
    {"O07", "O11", "QUnid VUnid VIPI"},
    {"O08", "O08", "CST"},
    {"P01", "P", "VBC VDespAdu VII VIOF"},
    {"Q01", "Q", "", TForma::SemCampos},
    {"Q02", "Q02", "CST VBC PPIS VPIS"},
    {"Q03", "Q03", "CST QBCProd VAliqProd VPIS"},
    {"Q04", "Q04", "CST"},
    {"Q05", "Q05", "CST VPIS"},
    {"Q05", "Q07", "VBC PPIS VPIS"},
    {"Q05", "Q10", "QBCProd VAliqProd"},
    {"R01", "R", "VPIS"},
    {"R01", "R02", "VBC PPIS VPIS"},
    {"R01", "R04", "QBCProd VAliqProd VPIS"},
    {"S01", "S", "", TForma::SemCampos},
    {"S02", "S02", "CST VBC PCOFINS VCOFINS"},
    {"S03", "S03", "CST QBCProd VAliqProd VCOFINS"},
    {"S04", "S04", "CST"},
    {"S05", "S05", "CST VCOFINS"},
    {"S05", "S07", "VBC PCOFINS"},
    {"S05", "S09", "QBCProd VAliqProd"},
    {"T01", "T", "VCOFINS"},
    {"T01", "T02", "VBC PCOFINS"},
    {"T01", "T04", "QBCProd VAliqProd"},
    {"U01", "U", "VBC VAliq VISSQN CMunFG CListServ VDeducao VOutro VDescIncond VDescCond VISSRet IndISS CServico "
     "CMun CPais NProcesso IndIncentivo"},
    {"UA", "UA", "ImpostoDevol PDevol IPI VIPIDevol"},
    {"W01", "W", "", TForma::SemCampos},
    {"W02", "W02", "vBC vICMS vICMSDeson vBCST vST vProd vFrete vSeg vDesc vII vIPI vPIS vCOFINS vOutro vNF vTotTrib"},
    {"W04c", "W04c", "vFCPUFDest"},
    {"W04e", "W04e", "vICMSUFDest"},
    {"W04g", "W04g", "vICMSUFRemet"},
    {"W17", "W17", "VServ VBC VISS VPIS VCOFINS dCompet vDeducao vOutro vDescIncond vDescCond vISSRet cRegTrib"},
    {"W23", "W23", "VRetPIS VRetCOFINS VRetCSLL VBCIRRF VIRRF VBCRetPrev VRetPrev"},
    {"X01", "X", "ModFrete"},
    {"X03", "X03", "XNome IE XEnder XMun UF"},
    {"X03", "X04", "CNPJ"},
    {"X03", "X05", "CPF"},
    {"X11", "X11", "VServ VBCRet PICMSRet VICMSRet CFOP CMunFG"},
    {"X18", "X18", "Placa UF RNTC"},
    {"X22", "X22", "Placa UF RNTC"},
    {"X26", "X26", "QVol Esp Marca NVol PesoL PesoB"},
    {"X26", "X33", "NLacre"},
    {"Y01", "Y", "", TForma::SemCampos},
    {"Y02", "Y02", "NFat VOrig VDesc VLiq"},
    {"Y07", "Y07", "NDup DVenc VDup"},
    {"YA", "YA", "TPag VPag Card CNPJ TBand CAut"},
    {"Z01", "Z", "InfAdFisco InfCpl"},
    {"Z04", "Z04", "XCampo XTexto"},
    {"Z07", "Z07", "XCampo XTexto"},
    {"Z10", "Z10", "NProc IndProc"},
    {"ZA", "ZA", "UFSaidaPais XLocExporta XLocDespacho"},
    {"ZB", "ZB", "XNEmp XPed XCont"},
    {"ZC", "ZB", "Safra Ref QTotMes QTotAnt QTotGer VFor VTotDed VLiqFor"},
    {"ZC04", "ZC04", "Dia Qtde"},
    {"ZC10", "ZC10", "XDed VDed"},
};
// clang-format on

// Layout 2.00.
// clang-format off
const TRegistro k200[] = {
    {"B01", "NOTA FISCAL", "1", TForma::Fixos},
    {"B01", "A", "2.00 ^id^", TForma::Fixos},
    {"B01", "B", "cUF cNF NatOp indPag mod serie nNF dEmi dSaiEnt hSaiEnt tpNF cMunFG TpImp TpEmis CDV TpAmb FinNFe "
     "ProcEmi VerProc dhCont xJust"},
    {"B12a", "B13", "refNFe"},
    {"B14", "B14", "cUF AAMM CNPJ Mod serie nNF"},
    {"B20a", "B20a", "cUF AAMM IE mod serie nNF"},
    {"B20d", "B20d", "CNPJ"},
    {"B20e", "B20e", "CPF"},
    {"B20i", "B20i", "refCTe"},
    {"B20j", "B20j", "mod nECF nCOO"},
    {"C01", "C", "XNome XFant IE IEST IM CNAE CRT"},
    {"C01", "C02", "CNPJ"},
    {"C01", "C02a", "CPF"},
    {"C05", "C05", "XLgr Nro xCpl xBairro CMun XMun UF CEP CPais XPais Fone"},
    {"D01", "D", "CNPJ XOrgao Matr XAgente Fone UF NDAR DEmi VDAR RepEmi DPag"},
    {"E01", "E", "XNome IE ISUF EMAIL"},
    {"E01", "E02", "CNPJ"},
    {"E01", "E03", "CPF"},
    {"E05", "E05", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone"},
    {"F01", "F", "XLgr Nro XCpl XBairro CMun XMun UF"},
    {"F01", "F02", "CNPJ"},
    {"F01", "F02a", "CPF"},
    {"G01", "G", "XLgr Nro XCpl XBairro CMun XMun UF"},
    {"G01", "G02", "CNPJ"},
    {"G01", "G02a", "CPF"},
    {"H01", "H", "NItem InfAdProd"},
    {"I01", "I", "CProd CEAN XProd NCM EXTIPI CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib VUnTrib VFrete VSeg "
     "VDesc VOutro indTot xPed nItemPed"},
    {"I18", "I18", "NDI DDI XLocDesemb UFDesemb DDesemb CExportador"},
    {"I25", "I25", "NAdicao NSeqAdic CFabricante VDescDI"},
    {"J01", "J", "TpOp Chassi CCor XCor Pot Cilin PesoL PesoB NSerie TpComb NMotor CMT Dist AnoMod AnoFab TpPint "
     "TpVeic EspVeic VIN CondVeic CMod cCorDENATRAN lota tpRest"},
    {"K01", "K", "NLote QLote DFab DVal VPMC"},
    {"L00", "L", "TpArma NSerie NCano Descr"},
    {"L01", "L01", "CProdANP CODIF QTemp UFCons"},
    {"L105", "L105", "QBCProd VAliqProd VCIDE"},
    {"L109", "L109", "VBCICMS VICMS VBCICMSST VICMSST"},
    {"L114", "L114", "VBCICMSSTDest VICMSSTDest"},
    {"L117", "L117", "VBCICMSSTCons VICMSSTCons UFCons"},
    {"M01", "M", "VTotTrib"},
    {"N01", "N", "", TForma::SemCampos},
    {"N02", "N02", "Orig CST ModBC VBC PICMS VICMS"},
    {"N03", "N03", "Orig CST ModBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"N04", "N04", "Orig CST ModBC PRedBC VBC PICMS VICMS"},
    {"N05", "N05", "Orig CST ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"N06", "N06", "Orig CST VICMS MotDesICMS"},
    {"N07", "N07", "Orig CST ModBC PRedBC VBC PICMS VICMS"},
    {"N08", "N08", "Orig CST VBCSTRet VICMSSTRet"},
    {"N09", "N09", "Orig CST ModBC PRedBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"N10", "N10", "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"N10a", "N10a", "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST pBCOp UFST"},
    {"N10b", "N10b", "Orig CST vBCSTRet vICMSSTRet vBCSTDest vICMSSTDest"},
    {"N10c", "N10c", "Orig CSOSN pCredSN vCredICMSSN"},
    {"N10d", "N10d", "Orig CSOSN"},
    {"N10e", "N10e", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
    {"N10f", "N10f", "Orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {"N10g", "N10g", "Orig CSOSN vBCSTRet vICMSSTRet"},
    {"N10h", "N10h", "Orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pCredSN "
     "vCredICMSSN"},
    {"O01", "O", "CNPJProd CSelo QSelo CEnq"},
    {"O07", "O07", "CST VIPI"},
    {"O07", "O10", "VBC PIPI VIPI"},
    {"O07", "O11", "QUnid VUnid VIPI"},
    {"O08", "O08", "CST"},
    {"P01", "P", "VBC VDespAdu VII VIOF"},
    {"Q01", "Q", "", TForma::SemCampos},
    {"Q02", "Q02", "CST VBC PPIS VPIS"},
    {"Q03", "Q03", "CST QBCProd VAliqProd VPIS"},
    {"Q04", "Q04", "CST"},
    {"Q05", "Q05", "CST VPIS"},
    {"Q05", "Q07", "VBC PPIS VPIS"},
    {"Q05", "Q10", "QBCProd VAliqProd"},
    {"R01", "R", "VPIS"},
    {"R01", "R02", "VBC PPIS VPIS"},
    {"R01", "R04", "QBCProd VAliqProd VPIS"},
    {"S01", "S", "", TForma::SemCampos},
    {"S02", "S02", "CST VBC PCOFINS VCOFINS"},
    {"S03", "S03", "CST QBCProd VAliqProd VCOFINS"},
    {"S04", "S04", "CST"},
    {"S05", "S05", "CST VCOFINS"},
    {"S05", "S07", "VBC PCOFINS"},
    {"S05", "S09", "QBCProd VAliqProd"},
    {"T01", "T", "VCOFINS"},
    {"T01", "T02", "VBC PCOFINS"},
    {"T01", "T04", "QBCProd VAliqProd"},
    {"U01", "U", "VBC VAliq VISSQN CMunFG CListServ cSitTrib"},
    {"W01", "W", "", TForma::SemCampos},
    {"W02", "W02", "VBC VICMS VBCST VST VProd VFrete VSeg VDesc VII VIPI VPIS VCOFINS VOutro VNF VTotTrib"},
    {"W17", "W17", "VServ VBC VISS VPIS VCOFINS"},
    {"W23", "W23", "VRetPIS VRetCOFINS VRetCSLL VBCIRRF VIRRF VBCRetPrev VRetPrev"},
    {"X01", "X", "ModFrete"},
    {"X03", "X03", "XNome IE XEnder XMun UF"},
    {"X03", "X04", "CNPJ"},
    {"X03", "X05", "CPF"},
    {"X11", "X11", "VServ VBCRet PICMSRet VICMSRet CFOP CMunFG"},
    {"X18", "X18", "Placa UF RNTC"},
    {"X22", "X22", "Placa UF RNTC"},
    {"X26", "X26", "QVol Esp Marca NVol PesoL PesoB"},
    {"X33", "X33", "NLacre"},
    {"Y01", "Y", "", TForma::SemCampos},
    {"Y02", "Y02", "NFat VOrig VDesc VLiq"},
    {"Y07", "Y07", "NDup DVenc VDup"},
    {"Z01", "Z", "InfAdFisco InfCpl"},
    {"Z04", "Z04", "XCampo XTexto"},
    {"Z07", "Z07", "XCampo XTexto"},
    {"Z10", "Z10", "NProc IndProc"},
    {"ZA01", "ZA", "UFEmbarq XLocEmbarq"},
    {"ZB01", "ZB", "XNEmp XPed XCont"},
};
// clang-format on

// Layout 1.10.
// clang-format off
const TRegistro k110[] = {
    {"B01", "NOTA FISCAL", "1", TForma::Fixos},
    {"B01", "A", "1.10 ^id^", TForma::Fixos},
    {"B01", "B", "cUF cNF NatOp indPag mod serie nNF dEmi dSaiEnt tpNF cMunFG TpImp TpEmis CDV TpAmb FinNFe ProcEmi "
     "VerProc"},
    {"B12a", "B13", "refNFe"},
    {"B14", "B14", "cUF AAMM CNPJ Mod serie nNF"},
    {"C01", "C", "XNome XFant IE IEST IM CNAE"},
    {"C01", "C02", "CNPJ"},
    {"C01", "C02a", "CPF"},
    {"C05", "C05", "XLgr Nro xCpl xBairro CMun XMun UF CEP CPais XPais Fone"},
    {"D01", "D", "CNPJ XOrgao Matr XAgente Fone UF NDAR DEmi VDAR RepEmi DPag"},
    {"E01", "E", "XNome IE ISUF"},
    {"E01", "E02", "CNPJ"},
    {"E01", "E03", "CPF"},
    {"E05", "E05", "XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone"},
    {"F01", "F", "CNPJ XLgr Nro XCpl XBairro CMun XMun UF"},
    {"G01", "G", "CNPJ XLgr Nro XCpl XBairro CMun XMun UF"},
    {"H01", "H", "NItem InfAdProd"},
    {"I01", "I", "CProd CEAN XProd NCM EXTIPI Genero CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib VUnTrib VFrete "
     "VSeg VDesc"},
    {"I18", "I18", "NDI DDI XLocDesemb UFDesemb DDesemb CExportador"},
    {"I25", "I25", "NAdicao NSeqAdic CFabricante VDescDI"},
    {"J01", "J", "TpOp Chassi CCor XCor Pot Cilin PesoL PesoB NSerie TpComb NMotor CMT Dist AnoMod AnoFab TpPint "
     "TpVeic EspVeic VIN CondVeic CMod cCorDENATRAN lota tpRest"},
    {"K01", "K", "NLote QLote DFab DVal VPMC"},
    {"L00", "L", "TpArma NSerie NCano Descr"},
    {"L01", "L01", "CProdANP CODIF QTemp UFCons"},
    {"L105", "L105", "QBCProd VAliqProd VCIDE"},
    {"L109", "L109", "VBCICMS VICMS VBCICMSST VICMSST"},
    {"L114", "L114", "VBCICMSSTDest VICMSSTDest"},
    {"L117", "L117", "VBCICMSSTCons VICMSSTCons UFCons"},
    {"M01", "M", "VTotTrib"},
    {"N01", "N", "", TForma::SemBarra},
    {"N02", "N02", "Orig CST ModBC VBC PICMS VICMS"},
    {"N03", "N03", "Orig CST ModBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"N04", "N04", "Orig CST ModBC PRedBC VBC PICMS VICMS"},
    {"N05", "N05", "Orig CST ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"N06", "N06", "Orig CST VICMS MotDesICMS"},
    {"N07", "N07", "Orig CST ModBC PRedBC VBC PICMS VICMS"},
    {"N08", "N08", "Orig CST VBCSTRet VICMSSTRet"},
    {"N09", "N09", "Orig CST ModBC PRedBC VBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"N10", "N10", "Orig CST ModBC VBC PRedBC PICMS VICMS ModBCST PMVAST PRedBCST VBCST PICMSST VICMSST"},
    {"O01", "O", "CNPJProd CSelo QSelo CEnq"},
    {"O07", "O07", "CST VIPI"},
    {"O07", "O10", "VBC PIPI VIPI"},
    {"O07", "O11", "QUnid VUnid VIPI"},
    {"O08", "O08", "CST"},
    {"P01", "P", "VBC VDespAdu VII VIOF"},
    {"Q01", "Q", "", TForma::SemCampos},
    {"Q02", "Q02", "CST VBC PPIS VPIS"},
    {"Q03", "Q03", "CST QBCProd VAliqProd VPIS"},
    {"Q04", "Q04", "CST"},
    {"Q05", "Q05", "CST VPIS"},
    {"Q05", "Q07", "VBC PPIS VPIS"},
    {"Q05", "Q10", "QBCProd VAliqProd"},
    {"R01", "R", "VPIS"},
    {"R01", "R02", "VBC PPIS VPIS"},
    {"R01", "R04", "QBCProd VAliqProd VPIS"},
    {"S01", "S", "", TForma::SemCampos},
    {"S02", "S02", "CST VBC PCOFINS VCOFINS"},
    {"S03", "S03", "CST QBCProd VAliqProd VCOFINS"},
    {"S04", "S04", "CST"},
    {"S05", "S05", "CST VCOFINS"},
    {"S05", "S07", "VBC PCOFINS"},
    {"S05", "S09", "QBCProd VAliqProd"},
    {"T01", "T", "VCOFINS"},
    {"T01", "T02", "VBC PCOFINS"},
    {"T01", "T04", "QBCProd VAliqProd"},
    {"U01", "U", "VBC VAliq VISSQN CMunFG CListServ"},
    {"W01", "W", "", TForma::SemCampos},
    {"W02", "W02", "VBC VICMS VBCST VST VProd VFrete VSeg VDesc VII VIPI VPIS VCOFINS VOutro VNF VTotTrib"},
    {"W17", "W17", "VServ VBC VISS VPIS VCOFINS"},
    {"W23", "W23", "VRetPIS VRetCOFINS VRetCSLL VBCIRRF VIRRF VBCRetPrev VRetPrev"},
    {"X01", "X", "ModFrete"},
    {"X03", "X03", "XNome IE XEnder XMun UF"},
    {"X03", "X04", "CNPJ"},
    {"X03", "X05", "CPF"},
    {"X11", "X11", "VServ VBCRet PICMSRet VICMSRet CFOP CMunFG"},
    {"X18", "X18", "Placa UF RNTC"},
    {"X22", "X22", "Placa UF RNTC"},
    {"X26", "X26", "QVol Esp Marca NVol PesoL PesoB"},
    {"X33", "X33", "NLacre"},
    {"Y01", "Y", "", TForma::SemCampos},
    {"Y02", "Y02", "NFat VOrig VDesc VLiq"},
    {"Y07", "Y07", "NDup DVenc VDup"},
    {"Z01", "Z", "InfAdFisco InfCpl"},
    {"Z04", "Z04", "XCampo XTexto"},
    {"Z10", "Z10", "NProc IndProc"},
    {"ZA01", "ZA", "UFEmbarq XLocEmbarq"},
    {"ZB01", "ZB", "XNEmp XPed XCont"},
};
// clang-format on

struct TLayout {
    // Compared by content with the version the caller asks for, so it must be spelled just as
    // callers write it. The A record of each table repeats the same number as a fixed text, as in
    // "4.00 ^id^", and the two have to be changed together because nothing here checks that they
    // agree.
    std::string_view versao;
    // Refers to the rows without copying them, so the array behind it must outlive the TLayout.
    // The tables have static storage, which meets that. The span takes its length from the array,
    // so a row added to a table is picked up with no count to update.
    std::span<const TRegistro> registros;
};

// A new version needs its own row table and an entry here; a table that is not listed cannot be
// reached by ObterLayoutTXT. The versions are all different, so the order of the entries affects
// only how many comparisons are made and not which table is found.
const TLayout kLayouts[] = {{"1.10", k110}, {"2.00", k200}, {"3.10", k310}, {"4.00", k400}};

// Spelled as the two UTF-8 bytes of the character, so the value does not depend on the encoding in
// which the source is read. One mark therefore adds two bytes to a line: "|CNPJ¨" shows six
// characters but takes seven bytes, which matters to code that measures or cuts the text by size.
constexpr std::string_view kMarca = "\xC2\xA8";  // "¨" closes a field's placeholder

// Turns one row into one line with no line ending, which the caller adds. It writes the bracketed
// group in a fixed column, then the record name, then each blank-separated text with the
// punctuation its form asks for. For group C01, record C02 and the single field CNPJ the result is
// "<C01>", four blanks and "C02|CNPJ¨". Letter case is left as the table has it, because the
// conversion happens once on the whole text.
std::string TextoDoRegistro(const TRegistro& r) {
    // Padding the group to eight characters and adding one blank makes the record names line up in
    // the tenth column whatever the length of the group: "<B>" is followed by six blanks and
    // "<YA01a>" by two. A group of more than six characters would no longer fit the column. The
    // group is turned into a std::string first because two plain character pointers cannot be
    // joined with a plus sign.
    std::string linha = platform::PadRight("<" + std::string(r.grupo) + ">", 8) + " " + r.registro;
    // Returns before the field text is read, so anything placed in campos on such a row would be
    // ignored without notice. Record Q, for instance, becomes "Q|" after its group.
    if (r.forma == TForma::SemCampos) return linha + "|";
    // A view over the table's literal, which the loop shortens from the front. Only the view
    // changes, so the constant row stays intact and the function gives the same line on every
    // call.
    std::string_view campos = r.campos;
    // Each pass takes one text and removes at least one character, so the loop always ends. If
    // there is no text at all it does not run, and the line stays at the record name; that is how
    // a SemBarra row comes out with no bar.
    while (!campos.empty()) {
        // For the last text there is no blank left and find returns npos, the largest size_t
        // value; taking the smaller of that and the size turns it into the end of the view. With
        // "Orig CST" the first pass gives 4, and the second, on "CST", gives 3.
        const size_t fim = std::min(campos.find(' '), campos.size());
        // The bar goes in front of each text and not after it, so it separates the first text from
        // the record name as well. This is also why a Campos line ends with the mark of its last
        // field and has no closing bar.
        linha += "|" + std::string(campos.substr(0, fim));
        // Only real fields get the mark. Fixed texts such as "4.00" go out bare, which lets a
        // reader of the layout tell a constant from the name of a value to be filled in.
        if (r.forma == TForma::Campos) linha += kMarca;
        // Drops the text just written together with the blank after it. The limit matters on the
        // last text, which has no blank behind it: for "CST" the sum is 4 but only 3 characters
        // remain, and removing more than the view holds is undefined behaviour. The view then
        // becomes empty and the loop stops.
        campos.remove_prefix(std::min(fim + 1, campos.size()));
    }
    // The loop puts bars only in front of the texts, so Fixos still needs its closing one here:
    // "4.00 ^id^" has become "A|4.00|^id^" and now ends as "A|4.00|^id^|". The "^id^" part is
    // copied like any other fixed text; no value is put in its place here.
    return r.forma == TForma::Fixos ? linha + "|" : linha;
}

}  // namespace

// Returns the whole layout as one string, built anew on each call, so a caller that needs it often
// may want to keep the result. The version must match an entry of kLayouts exactly: "4.00" is
// found, while "4.0" or "4" is not. An unknown version is reported by an empty string and not by
// an exception, so callers have to test for that.
std::string ObterLayoutTXT(std::string_view versao) {
    for (const TLayout& layout : kLayouts) {
        // Both sides are string views, so this compares length and characters, not addresses. No
        // trimming or numeric reading takes place, which means a blank around the version is
        // enough to make it differ.
        if (layout.versao != versao) continue;
        std::string texto;
        // Rows are written strictly in table order, so a record has to be placed in its table
        // where it should appear in the text. The terminator follows every record, the last one
        // included, so the text ends with it.
        for (const TRegistro& registro : layout.registros) texto += TextoDoRegistro(registro) + "\n\r";
        // Converting here, once for the joined text, means the mixed case of the tables never
        // reaches the caller: "XNome" and "xNome" both come out as "XNOME", "C02a" as "C02A" and
        // "^id^" as "^ID^". Names that differ only in case can therefore not be told apart in the
        // result. The field mark has no ASCII letters in its bytes, so a conversion limited to
        // ASCII leaves it whole. Returning from inside the loop ends the search at the first
        // match.
        return platform::UpperCaseAscii(texto);
    }
    // Reached only when no entry had the requested version. A known version cannot give an empty
    // string, because each of the four tables has rows and every row yields at least its group and
    // record name, so emptiness is a clear sign of an unknown version.
    return {};
}

}  // namespace quorlen::nfe
