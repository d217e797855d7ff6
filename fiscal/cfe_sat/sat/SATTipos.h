#pragma once
// The enumerations of the SAT component: the kind of driver, and the states a
// device reports in its operational status.
namespace quorlen::sat {

enum class TDAZoSATModelo { satNenhum, satDinamico_cdecl, satDinamico_stdcall, mfe_Integrador_XML };

enum class TDAZoSATStatusLan { lanCONECTADO, lanNAO_CONECTADO };

enum class TDAZoSATNivelBateria { batALTO, batMEDIO, batBAIXO };

enum class TDAZoSATEstadoOperacao {
    opDESBLOQUEADO,
    opBLOQUEIO_SEFAZ,
    opBLOQUEIO_CONTRIBUINTE,
    opBLOQUEIO_AUTONOMO,
    opBLOQUEIO_DESATIVACAO
};

}  // namespace quorlen::sat
