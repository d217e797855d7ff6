/*
 * Lets a test see what a print operation was given without any output being drawn. Each override
 * calls the base version first, because Anotar then reads the layout, models and stream from the
 * state the base has left. An operation whose base call throws is therefore not recorded.
 */
#pragma once
// A receipt printer that draws nothing: each print operation runs the base's
// preparation and then notes which operation it was and what was prepared.
#include <ostream>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/extrato/SATExtratoClass.h"

namespace quorlen::test {

class ExtratoGravador : public sat::TDAZoSATExtratoClass {
public:
    // The pointers are borrowed: read through them only while the coupon, cancellation or stream
    // still exists.
    struct Pedido {
        std::string operacao;
        sat::TDAZoSATExtratoLayOut layout;
        const sat::TCFe* cfe;
        const sat::TCFeCanc* cfeCanc;
        const std::ostream* stream;
    };

    using TDAZoSATExtratoClass::TDAZoSATExtratoClass;

    void ImprimirExtrato(sat::TCFe* ACFe = nullptr) override {
        TDAZoSATExtratoClass::ImprimirExtrato(ACFe);
        Anotar("ImprimirExtrato");
    }
    void ImprimirExtratoResumido(sat::TCFe* ACFe = nullptr) override {
        TDAZoSATExtratoClass::ImprimirExtratoResumido(ACFe);
        Anotar("ImprimirExtratoResumido");
    }
    void ImprimirExtratoCancelamento(sat::TCFe* ACFe = nullptr, sat::TCFeCanc* ACFeCanc = nullptr) override {
        TDAZoSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
        Anotar("ImprimirExtratoCancelamento");
    }
    // The name noted ends in "(stream)", which tells this overload from the one above.
    void ImprimirExtrato(std::ostream& AStream, sat::TCFe* ACFe = nullptr) override {
        TDAZoSATExtratoClass::ImprimirExtrato(AStream, ACFe);
        Anotar("ImprimirExtrato(stream)");
    }
    void ImprimirExtratoResumido(std::ostream& AStream, sat::TCFe* ACFe = nullptr) override {
        TDAZoSATExtratoClass::ImprimirExtratoResumido(AStream, ACFe);
        Anotar("ImprimirExtratoResumido(stream)");
    }
    void ImprimirExtratoCancelamento(std::ostream& AStream, sat::TCFe* ACFe = nullptr,
                                     sat::TCFeCanc* ACFeCanc = nullptr) override {
        TDAZoSATExtratoClass::ImprimirExtratoCancelamento(AStream, ACFe, ACFeCanc);
        Anotar("ImprimirExtratoCancelamento(stream)");
    }

    // In call order, oldest first; nothing here clears it.
    std::vector<Pedido> pedidos;

private:
    // The values must follow the order of Pedido's members, since they are matched by position.
    void Anotar(const char* operacao) { pedidos.push_back({operacao, LayOut(), CFe(), CFeCanc(), FPStream}); }
};

}  // namespace quorlen::test
