-- Demo rows of a store, loaded once over store-schema.sql. Every date falls in
-- the month in which the rows are loaded, so that the program's date ranges,
-- which start on the current month, show rows in every grid at the first run.
-- Stored XML texts are kept in the store's escaped form (double quotes as "¾").
SET client_encoding = 'UTF8';

CREATE FUNCTION pg_temp.dia(n INTEGER) RETURNS DATE LANGUAGE sql AS
  'SELECT CAST(date_trunc(''month'', CURRENT_DATE) AS DATE) + n - 1';

INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES
  ( 'CFIESTCFG', 'SP' ),
  ( 'CFINCGCFG', '11222333000181' ),
  ( 'CFINCDCFG', '3A9F1C2B7D4E5F60' ),
  ( 'CFINITCFG', '000001' ),
  ( 'CFINCTCFG', 'A1B2C3D4E5F60718293A4B5C6D7E8F90' ),
  ( 'CFICNXCFG', 'N' );

-- Issued notes: one with its authorised NF-e attached, three waiting.
INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFICCLNOT, CFIFANNOT, CFIDTENOT,
                       CFIDSANOT, CFIHSANOT, CFINFENOT, CFIFLGNOT, CFISTANOT ) VALUES
  ( 1001, 1, 1501, '1', 1250.00, 3001, 'Mercado Boa Vista', pg_temp.dia(2), pg_temp.dia(2), '09:30:00', 'NFE',
    '  S Q1', 'Emitida' ),
  ( 1002, 1, 1502, '1', 389.90, 3002, 'Padaria Pão Dourado', pg_temp.dia(4), NULL, NULL, NULL, NULL, 'Emitida' ),
  ( 1003, 1, 1503, '1', 72.35, 3003, 'Restaurante Sabor Caseiro', pg_temp.dia(6), NULL, NULL, NULL, '', 'Emitida' ),
  ( 1004, 1, 1504, '1', 5100.00, 3004, 'Hotel Beira Rio', pg_temp.dia(9), NULL, NULL, NULL, NULL, 'Emitida' );

INSERT INTO TQNFECFI ( CFICODNFE, CFINUMNFE, CFINLJNFE, CFITIPNFE, CFIDATNFE, CFIDRCNFE, CFIHRCNFE, CFICHVNFE,
                       CFIRECNFE, CFITPENFE, CFIVSWNFE, CFIINFNFE, CFIXMLNFE, CFIATUNFE ) VALUES
  ( 1001, 1501, 1, 'NFE', pg_temp.dia(2), pg_temp.dia(2), '09:41:12', '35241211222333000181550010000015011102938471',
    '135240000150112', '1', 'Q1.0', 'Pedido 7781',
    '<NFe xmlns=¾http://www.portalfiscal.inf.br/nfe¾><infNFe versao=¾4.00¾ Id=¾NFe35241211222333000181550010000015011102938471¾><ide><nNF>1501</nNF><serie>1</serie></ide></infNFe></NFe>',
    ' ' );

-- Orders: waiting reservations, one with its NFC-e and one with its CF-e.
INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFINCLPED, CFITPNPED, CFISTAPED, CFISTOPED,
                       CFITCFPED, CFINCFPED, CFINSEPED, CFIECFPED, CFIDTCPED ) VALUES
  ( 2001, 1, pg_temp.dia(3), 89.90, 'Consumidor final', 'BALCAO', 'Reser', NULL, NULL, 0, NULL, 0, NULL ),
  ( 2002, 1, pg_temp.dia(4), 45.50, 'Ana Souza', 'DELIVERY', 'Reser', NULL, '', 0, NULL, 0, NULL ),
  ( 2003, 1, pg_temp.dia(5), 120.00, 'João Lima', 'CFBALCAO', 'Venda', 'Reser', 'NFC', 151, '1', 1, pg_temp.dia(5) ),
  ( 2004, 1, pg_temp.dia(6), 32.00, 'Consumidor final', 'CFBALCAO', 'Venda', 'Reser', 'SAT', 4521, '900004019', 1,
    pg_temp.dia(6) ),
  ( 2005, 1, pg_temp.dia(7), 15.00, 'Marcos Reis', 'BALCAO', 'Reserva', NULL, NULL, 0, NULL, 0, NULL );

INSERT INTO TQITECFI ( CFIPEDITE, CFINLJITE, CFIDESITE, CFIQTDITE, CFIVALITE ) VALUES
  ( 2001, 1, 'Pizza grande', 1, 69.90 ), ( 2001, 1, 'Refrigerante 2 l', 2, 10.00 ),
  ( 2002, 1, 'Lasanha', 1, 45.50 ),
  ( 2003, 1, 'Porção de fritas', 2, 30.00 ), ( 2003, 1, 'Suco natural', 4, 15.00 ),
  ( 2004, 1, 'Café expresso', 4, 8.00 ),
  ( 2005, 1, 'Pão de queijo', 5, 3.00 );

-- Account closings: two open coupons, one with its NFC-e.
INSERT INTO TQFCOCFI ( CFICODFCO, CFINLJFCO, CFIDATFCO, CFIVALFCO, CFINCLFCO, CFITPNFCO, CFISTAFCO, CFISTOFCO,
                       CFITCFFCO, CFINCFFCO, CFINSEFCO, CFIECFFCO, CFIDCFFCO ) VALUES
  ( 3001, 1, pg_temp.dia(3), 230.40, 'Mesa 4', 'MESA', 'Cupom', NULL, NULL, 0, NULL, 0, NULL ),
  ( 3002, 1, pg_temp.dia(8), 78.00, 'Mesa 7', 'CFMESA', 'CupCF', 'Cupom', 'NFC', 152, '1', 1, pg_temp.dia(8) ),
  ( 3003, 1, pg_temp.dia(9), 54.20, 'Balcão', 'MESA', 'Cupom', NULL, '', 0, NULL, 0, NULL );

INSERT INTO TQIFCCFI ( CFICODIFC, CFINLJIFC, CFIDESIFC, CFIQTDIFC, CFIVALIFC ) VALUES
  ( 3001, 1, 'Picanha na chapa', 2, 89.90 ), ( 3001, 1, 'Cerveja long neck', 6, 8.43 ),
  ( 3002, 1, 'Feijoada', 2, 39.00 ),
  ( 3003, 1, 'Prato do dia', 2, 27.10 );

INSERT INTO TQNFCCFI ( CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFIPRCNFC, CFIAMBNFC, CFIECFNFC, CFINCFNFC,
                       CFIDGVNFC, CFINUMNFC, CFIDATNFC, CFIHORNFC, CFICHVNFC, CFIXMLNFC, CFINSENFC, CFIVALNFC,
                       CFIRECNFC, CFISTANFC, CFITPENFC, CFIVSWNFC ) VALUES
  ( 'NFC', 'PED', 2003, 1, 'CE', 2, 1, 151, NULL, NULL, pg_temp.dia(5), '12:15:40',
    '35241211222333000181650010000001511564738293',
    '<NFe xmlns=¾http://www.portalfiscal.inf.br/nfe¾><infNFe versao=¾4.00¾ Id=¾NFe35241211222333000181650010000001511564738293¾><ide><nNF>151</nNF></ide></infNFe></NFe>',
    '1', 120.00, '135240000015101', 100, '1', 'Q1.0' ),
  ( 'SAT', 'PED', 2004, 1, NULL, NULL, 1, 4521, 8, 123456, pg_temp.dia(6), '16:02:11',
    '35241211222333000181599000040190045211234568', NULL, '900004019', 32.00, NULL, NULL, NULL, NULL ),
  ( 'NFC', 'FCO', 3002, 1, 'CE', 2, 1, 152, NULL, NULL, pg_temp.dia(8), '21:47:03',
    '35241211222333000181650010000001521564738304', NULL, '1', 78.00, '135240000015202', 100, '1', 'Q1.0' );

-- Received notes: two with their NF-e kept in the store.
INSERT INTO TQNOECFI ( CFICODNOE, CFINLJNOE, CFINOTNOE, CFISERNOE, CFIVALNOE, CFICFONOE, CFIFORNOE, CFIDATNOE,
                       CFIDTCNOE ) VALUES
  ( 4001, 1, '000123', '1', 3500.00, 501, 'Distribuidora Sol Nascente', pg_temp.dia(2), pg_temp.dia(3) ),
  ( 4002, 1, '8754', '2', 980.75, 502, 'Atacado Central', pg_temp.dia(10), pg_temp.dia(11) ),
  ( 4003, 1, '42', '1', 150.00, 503, 'Papelaria Modelo', pg_temp.dia(12), pg_temp.dia(12) );

INSERT INTO TQNFECFI ( CFICODNFE, CFINUMNFE, CFINLJNFE, CFITIPNFE, CFIDATNFE, CFICHVNFE, CFIXMLNFE ) VALUES
  ( 4001, 123, 1, 'NFI', pg_temp.dia(2), '35241245997418000153550010000001231998877666',
    '<nfeProc versao=¾4.00¾ xmlns=¾http://www.portalfiscal.inf.br/nfe¾><NFe><infNFe versao=¾4.00¾ Id=¾NFe35241245997418000153550010000001231998877666¾><ide><nNF>123</nNF><serie>1</serie></ide><emit><CNPJ>45997418000153</CNPJ><xNome>Distribuidora Sol Nascente</xNome></emit></infNFe></NFe></nfeProc>' ),
  ( 4003, 42, 1, 'NFI', pg_temp.dia(12), '35241227865757000102550010000000421112233440',
    '<nfeProc versao=¾4.00¾ xmlns=¾http://www.portalfiscal.inf.br/nfe¾><NFe><infNFe versao=¾4.00¾ Id=¾NFe35241227865757000102550010000000421112233440¾><ide><nNF>42</nNF><serie>1</serie></ide><emit><CNPJ>27865757000102</CNPJ><xNome>Papelaria Modelo</xNome></emit></infNFe></NFe></nfeProc>' );
