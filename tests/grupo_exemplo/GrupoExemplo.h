// A small optional group of ide that only the test build with
// QUORLEN_GRUPO_EXEMPLO has: a code, a rate and a date. Everything a group
// is, in one place: ide's model includes this header for its class and its
// member, ide's table for its table and its row. The reader, the writer and
// the INI form learn of it from the row; the schema test from a package
// that declares it (gExemplo.xsd beside this header). Both hooks include it
// inside their own namespaces (quorlen::nfe, quorlen::nfe::campos).
#if defined(QUORLEN_EXEMPLO_MODELO)

class TgExemplo : public Assignable<TgExemplo> {
public:
    std::string cExemplo;
    platform::Currency pExemplo;
    platform::TDateTime dExemplo = 0;

    bool operator==(const TgExemplo&) const = default;
};

#define QUORLEN_GRUPO_EXEMPLO_MEMBRO TgExemplo gExemplo;

#elif defined(QUORLEN_EXEMPLO_CAMPOS)

inline constexpr Campo<TgExemplo> kGExemplo[] = {
    Valor("B30a", "cExemplo", tcStr, 2, 2, 1, &TgExemplo::cExemplo, "Código do exemplo"),
    Valor("B30b", "pExemplo", tcDe2, 1, 5, 1, &TgExemplo::pExemplo, "Alíquota do exemplo"),
    Valor("B30c", "dExemplo", tcDat, 10, 10, 1, &TgExemplo::dExemplo, "Data do exemplo"),
};

#define QUORLEN_GRUPO_EXEMPLO_LINHA Subgrupo<&TIde::gExemplo, kGExemplo>("B30", "gExemplo", 0),

#endif
