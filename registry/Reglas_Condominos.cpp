#include "registry/Reglas_Condominos.h"

#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "registry/Padron.h"
#include "registry/Reglas_de_Ingreso.h"

namespace registry {

namespace {

bool Vacio(const forms::TextBox& caja) {
    return basic::Trim(caja.Text()).empty();
}

bool Incompleto(const Condominos_de_Pantalla& p) {
    return Vacio(p.TxtCoddoc) || Vacio(p.txtNroDoc) || Vacio(p.txtNombre);
}

bool Es_Empresa(const Condominos_de_Pantalla& p) {
    return basic::Left(p.TxtCoddoc.Text(), 1) == "3";
}

data::Recordset& Filas_del_Dominio(const Condominos_de_Pantalla& p) {
    data::Recordset& rs = core::Reejecutar(p.program, p.comando);
    rs.SetFilter("Dominio = ?", {data::Value(p.txtDominioNvo.Text())});
    return rs;
}

// Parts are added as the single-precision numbers they are stored as, row after row.
float Suma_Partes(data::Recordset& rs) {
    float total = 0.0F;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        total += rs["Parte"].AsSingle();
    }
    return total;
}

// A rule failed and its message was given: the clerk is to correct the rows in the editor.
struct Editor_Pendiente {};

void Cerrar(core::Program& program, std::string_view comando) {
    data::Recordset& rs = program.DataEnvironment1().rs(comando);
    if (rs.IsOpen()) {
        if (rs.GetEditMode() != data::Recordset::EditMode::None) {
            rs.CancelUpdate();
        }
        rs.Close();
    }
}

} // namespace

void Generar_condómino_Principal(const Condominos_de_Pantalla& p) {
    forms::Host& host = p.program.Host();
    if (Incompleto(p)) {
        host.MsgBox(kCargarTitular, forms::MsgBoxStyle::Critical, "error");
        return;
    }
    if (Es_Empresa(p)) {
        return;
    }
    const data::Value dominio(p.txtDominioNvo.Text());
    const data::Value codDoc = Numero_o_Nulo(p.TxtCoddoc);
    const data::Value nroDoc = Numero_o_Nulo(p.txtNroDoc);
    data::Recordset& filas = Filas_del_Dominio(p);
    for (; !filas.Eof(); filas.MoveNext()) {
        filas["Titular"] = false;
        filas.Update();
    }
    filas.SetFilter("Dominio = ? and CodDoc = ? and NroDoc = ?", {dominio, codDoc, nroDoc});
    if (filas.RecordCount() == 1) {
        filas["Titular"] = true;
        filas.Update();
    } else if (filas.RecordCount() == 0) {
        filas.AddNew();
        filas["Dominio"] = dominio;
        filas["CodDoc"] = codDoc;
        filas["NroDoc"] = nroDoc;
        filas["Parte"] = 100.0F;
        filas["Titular"] = true;
        filas.Update();
    }
    if (p.titularPorRegistrar != nullptr) {
        *p.titularPorRegistrar = true;
        return;
    }
    Registrar_Titular(p);
}

void Registrar_Titular(const Condominos_de_Pantalla& p) {
    const data::Value codDoc = Numero_o_Nulo(p.TxtCoddoc);
    const data::Value nroDoc = Numero_o_Nulo(p.txtNroDoc);
    data::Recordset& contrib = core::Reejecutar(p.program, "C_Contrib");
    contrib.SetFilter("CodDoc = ? and NroDoc = ?", {codDoc, nroDoc});
    const bool nuevo = contrib.Eof();
    const bool renombrar = p.registro == Registro_del_Titular::Agregar_y_Renombrar && !nuevo &&
                           contrib["nombre"].AsText() != p.txtNombre.Text();
    if (nuevo || renombrar) {
        if (nuevo) {
            contrib.AddNew();
        }
        contrib["CodDoc"] = codDoc;
        contrib["NroDoc"] = nroDoc;
        contrib["nombre"] = p.txtNombre.Text();
        contrib.Update();
    }
}

void Controlar_Condomino(const Condominos_de_Pantalla& p) {
    forms::Host& host = p.program.Host();
    const bool empresa = Es_Empresa(p);
    const data::Value codDoc = Numero_o_Nulo(p.TxtCoddoc);
    const data::Value nroDoc = Numero_o_Nulo(p.txtNroDoc);
    auto corregir = [&](const char* mensaje, const char* titulo) {
        host.MsgBox(mensaje, forms::MsgBoxStyle::Critical, titulo);
        core::Cursor_Normal(p.program);
        p.mostrarEditor();
    };

    for (;;) {
        data::Recordset& filas = Filas_del_Dominio(p);
        const long cuantas = filas.RecordCount();
        if (empresa) {
            if (cuantas == 0 && !p.Chk_Sin_Condominos.Checked()) {
                corregir(kEmpresaSinCondominos, "");
                core::Cursor_Espera(p.program);
                continue;
            }
            if (p.Chk_Sin_Condominos.Checked()) {
                return;
            }
            if (Suma_Partes(filas) > 100.0F) {
                corregir(kSumaSupera100, "error");
                continue;
            }
            return;
        }
        if (cuantas == 1) {
            if (filas["Parte"].AsSingle() == 100.0F) {
                filas.MoveFirst();
                filas.Delete();
                return;
            }
            corregir(kUnSoloCondomino, "");
            continue;
        }
        bool titularPresente = false;
        for (filas.MoveFirst(); !filas.Eof(); filas.MoveNext()) {
            titularPresente = titularPresente ||
                              (filas["CodDoc"].Get() == codDoc && filas["NroDoc"].Get() == nroDoc);
        }
        if (!titularPresente) {
            const bool incompleto = Incompleto(p);
            Generar_condómino_Principal(p);
            if (incompleto) {
                // The owner's row cannot be added: its own message was the only one.
                return;
            }
            continue;
        }
        if (Suma_Partes(filas) > 100.0F) {
            corregir(kSumaSupera100, "error");
            continue;
        }
        return;
    }
}

bool Probar_Condominos(const Condominos_de_Pantalla& p) {
    forms::Host& host = p.program.Host();
    data::Connection& cn = p.program.DataEnvironment1().OpenConnection();
    Condominos_de_Pantalla prueba = p;
    prueba.mostrarEditor = [] { throw Editor_Pendiente{}; };
    bool titularPorRegistrar = false;
    prueba.titularPorRegistrar = &titularPorRegistrar;
    for (;;) {
        bool corregir = false;
        titularPorRegistrar = false;
        host.WithMessagesHeld([&] {
            data::Transaction t(cn);
            try {
                Controlar_Condomino(prueba);
            } catch (const Editor_Pendiente&) {
                // The editor lists the owner from the register: he is added before it opens.
                if (titularPorRegistrar) {
                    Registrar_Titular(p);
                }
                t.Commit();
                corregir = true;
            }
            // Rules that hold: their writes, all in the work table, are undone here and made
            // again by the save, the owner register's with them.
        });
        // The recordsets may still show rows that were undone.
        Cerrar(p.program, p.comando);
        Cerrar(p.program, "C_Contrib");
        if (!corregir) {
            return !Incompleto(p);
        }
        core::Cursor_Normal(p.program);
        p.mostrarEditor();
        core::Cursor_Espera(p.program);
    }
}

} // namespace registry
