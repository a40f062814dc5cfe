#include "registry/Reglas_Condominos.h"

#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "platform/basic/Text.h"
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

bool Titular_Presente(const Condominos_de_Pantalla& p, data::Recordset& filas) {
    const data::Value codDoc = Numero_o_Nulo(p.TxtCoddoc);
    const data::Value nroDoc = Numero_o_Nulo(p.txtNroDoc);
    bool presente = false;
    for (filas.MoveFirst(); !filas.Eof(); filas.MoveNext()) {
        presente = presente || (filas["CodDoc"].Get() == codDoc && filas["NroDoc"].Get() == nroDoc);
    }
    return presente;
}

// Two or more rows of a person's plate, none of them his: the rules add his row of 100 %.
bool Falta_Titular(const Condominos_de_Pantalla& p, data::Recordset& filas) {
    return !Es_Empresa(p) && filas.RecordCount() >= 2 && !Titular_Presente(p, filas);
}

Regla_Condominos Revisar_Empresa(const Condominos_de_Pantalla& p, data::Recordset& filas) {
    if (p.Chk_Sin_Condominos.Checked()) {
        return Regla_Condominos::Cumplidas;
    }
    if (filas.RecordCount() == 0) {
        return Regla_Condominos::Empresa_Sin_Condominos;
    }
    return Suma_Partes(filas) > 100.0F ? Regla_Condominos::Suma_Supera_100
                                       : Regla_Condominos::Cumplidas;
}

// A person's rows: a lone row is removed when it holds 100; otherwise the owner's row, added with
// 100 when he is missing, and the parts together with it.
Regla_Condominos Revisar_Persona(const Condominos_de_Pantalla& p, data::Recordset& filas) {
    const long cuantas = filas.RecordCount();
    if (cuantas == 1) {
        filas.MoveFirst();
        return filas["Parte"].AsSingle() == 100.0F ? Regla_Condominos::Cumplidas
                                                   : Regla_Condominos::Un_Solo_Condomino;
    }
    float suma = Suma_Partes(filas);
    if (!Titular_Presente(p, filas)) {
        if (Incompleto(p)) {
            return Regla_Condominos::Titular_Incompleto;
        }
        if (cuantas == 0) {
            // His row of 100 would be added and, alone, removed again.
            return Regla_Condominos::Cumplidas;
        }
        suma += 100.0F;
    }
    return suma > 100.0F ? Regla_Condominos::Suma_Supera_100 : Regla_Condominos::Cumplidas;
}

// The owner in the owner register: added when missing, or renamed when `registro` says so.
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

// The rules' writes on the work table, once the rows passed the check: a person's row of 100 %
// where the rules add it, and his lone row of 100 % removed.
void Ajustar_Condominos(const Condominos_de_Pantalla& p) {
    if (Es_Empresa(p)) {
        return;
    }
    if (!Incompleto(p) && Falta_Titular(p, Filas_del_Dominio(p))) {
        Generar_condómino_Principal(p);
    }
    data::Recordset& filas = Filas_del_Dominio(p);
    if (filas.RecordCount() == 1) {
        filas.MoveFirst();
        if (filas["Parte"].AsSingle() == 100.0F) {
            filas.Delete();
        }
    }
}

} // namespace

void Generar_condómino_Principal(const Condominos_de_Pantalla& p) {
    if (Incompleto(p)) {
        p.program.Host().MsgBox(kCargarTitular, forms::MsgBoxStyle::Critical, "error");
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
}

Regla_Condominos Revisar_Condominos(const Condominos_de_Pantalla& p) {
    data::Recordset& filas = Filas_del_Dominio(p);
    return Es_Empresa(p) ? Revisar_Empresa(p, filas) : Revisar_Persona(p, filas);
}

bool Corregir_Condominos(const Condominos_de_Pantalla& p) {
    forms::Host& host = p.program.Host();
    auto corregir = [&](const char* mensaje, const char* titulo) {
        host.MsgBox(mensaje, forms::MsgBoxStyle::Critical, titulo);
        // The editor shows the owner's row where the rules add it.
        if (Falta_Titular(p, Filas_del_Dominio(p))) {
            Generar_condómino_Principal(p);
        }
        core::Cursor_Normal(p.program);
        p.mostrarEditor();
    };
    for (;;) {
        switch (Revisar_Condominos(p)) {
        case Regla_Condominos::Cumplidas:
            return true;
        case Regla_Condominos::Titular_Incompleto:
            // The owner's row cannot be added: this message is the only one.
            host.MsgBox(kCargarTitular, forms::MsgBoxStyle::Critical, "error");
            return false;
        case Regla_Condominos::Empresa_Sin_Condominos:
            corregir(kEmpresaSinCondominos, "");
            core::Cursor_Espera(p.program);
            break;
        case Regla_Condominos::Un_Solo_Condomino:
            corregir(kUnSoloCondomino, "");
            break;
        case Regla_Condominos::Suma_Supera_100:
            corregir(kSumaSupera100, "error");
            break;
        }
    }
}

void Controlar_Condomino(const Condominos_de_Pantalla& p) {
    if (Corregir_Condominos(p)) {
        Ajustar_Condominos(p);
    }
}

void Grabar_Reglas_Condominos(const Condominos_de_Pantalla& p) {
    Ajustar_Condominos(p);
    if (!Es_Empresa(p) && !Incompleto(p)) {
        Registrar_Titular(p);
    }
}

} // namespace registry
