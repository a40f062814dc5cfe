#include "core/Accion.h"

#include "core/Program.h"
#include "platform/data/Connection.h"
#include "platform/data/DataEnvironment.h"

namespace core {

Accion::Accion(Program& program) : program_(program), exterior_(program.Accion_en_Curso()) {
    // An action within another (a screen's action that runs a shared one) takes its moment.
    momento_ = exterior_ != nullptr ? exterior_->momento_ : program.Reloj().Leer_Momento();
    program_.Fijar_Accion_en_Curso(this);
}

Accion::~Accion() {
    program_.Fijar_Accion_en_Curso(exterior_);
}

void En_Una_Transaccion(Program& program, const std::function<void()>& escrituras) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::RecordsetWatch tocados(env);
    data::Transaction transaccion(env.OpenConnection());
    try {
        escrituras();
        transaccion.Commit();
    } catch (...) {
        try {
            transaccion.Rollback();
        } catch (...) {
            // The connection went with the failure: its recordsets closed with it.
        }
        tocados.RestoreAfterRollback();
        throw;
    }
}

void Accion::Grabar(const std::function<void()>& escrituras) {
    program_.Host().WithMessagesHeld([&] {
        En_Una_Transaccion(program_, [&] {
            program_.Reloj().Sellar(momento_);
            escrituras();
        });
    });
}

} // namespace core
