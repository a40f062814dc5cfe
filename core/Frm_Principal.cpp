#include "core/Frm_Principal.h"

#include "core/Compactar.h"
#include "core/Errores.h"
#include "core/Frm_Adm_Agente.h"
#include "core/Frm_Backup.h"
#include "core/Frm_Inicio.h"
#include "core/Indices.h"
#include "core/Procedimientos_de_inicio.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/frmAbout.h"
#include "platform/basic/Text.h"
#include "platform/data/DbError.h"

#include <filesystem>
#include <system_error>

namespace core {

namespace {

// A file of that name in the folder, its name compared ignoring case as the office's file system
// did ("MIO.TXT" counts). Folders do not count.
bool Existe_Archivo(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / name, error)) {
        return true;
    }
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) &&
            basic::UCase(entry->path().filename().string()) == basic::UCase(name)) {
            return true;
        }
    }
    return false;
}

// Disables the items of a menu that do something (submenus and separators stay as they are).
void Deshabilitar_Opciones(forms::MenuItem& item) {
    if (!item.Items().empty()) {
        for (forms::MenuItem* child : item.Items()) {
            Deshabilitar_Opciones(*child);
        }
    } else if (!item.IsSeparator()) {
        item.SetEnabled(false);
    }
}

// Resets a flag whatever way the scope is left.
class Restaurar_al_Salir {
public:
    explicit Restaurar_al_Salir(std::function<void()> action) : action_(std::move(action)) {}
    ~Restaurar_al_Salir() {
        if (action_) {
            action_();
        }
    }
    Restaurar_al_Salir(const Restaurar_al_Salir&) = delete;
    Restaurar_al_Salir& operator=(const Restaurar_al_Salir&) = delete;

private:
    std::function<void()> action_;
};

} // namespace

Frm_Principal::Frm_Principal(Program& program, const Configuracion_Regional& regional,
                             std::chrono::milliseconds espera_de_inicio)
    : Form(program.Host(), "Frm_Principal", "Quilvane"), program_(program), regional_(regional),
      esperaDeInicio_(espera_de_inicio) {
    SetResizable(true);
    SetPicture((program.Paths().program / kArchivoImagen).string());
    SetIcon((program.Paths().program / kArchivoIcono).string());
    Img_Fondo.SetPicture(Picture());
    Img_Fondo.SetStretch(true);
    Img_Fondo.Place(0, 0);

    // Every item that shows a subsystem's screen waits for it, disabled.
    for (forms::MenuItem* top : MenuBar()) {
        for (forms::MenuItem* item : top->Items()) {
            Deshabilitar_Opciones(*item);
        }
    }
    // Never shown: nothing in the program makes the query by owner visible.
    Sep_Buscar_vehiculos.SetVisible(false);
    Mnu_Buscar_vehiculos.SetVisible(false);

    Conectar_Accion(MnuAdministracionAgente, [this] { MnuAdministracionAgente_Click(); });
    Conectar_Accion(Mnu_itemAyuda, [this] { Mnu_itemAyuda_Click(); });
    Conectar_Accion(Mnu_Acerca_de, [this] { Mnu_Acerca_de_Click(); });
    Conectar_Accion(mnu_compactar, [this] { Compactar_Base_de_Datos(program_); });
    Conectar(mnu_Backup, [](Program& p) { return std::make_unique<Frm_Backup>(p); });
    Mnu_Salir.Click = [this] { Mnu_Salir_Click(); };
}

void Frm_Principal::Conectar(forms::MenuItem& item, Fabrica_de_Formulario fabrica) {
    item.Click = [this, &item, fabrica = std::move(fabrica)] { Mostrar(item, fabrica); };
    item.SetEnabled(true);
}

void Frm_Principal::Conectar_Accion(forms::MenuItem& item, std::function<void()> accion) {
    item.Click = std::move(accion);
    item.SetEnabled(true);
}

// ---- Start-up ----

void Frm_Principal::Form_Load() {
    try {
        Secuencia_de_Inicio();
    } catch (const std::exception& error) {
        // The rest of the sequence is skipped; the window still opens.
        if (const auto aviso = Aviso_Base_No_Disponible(error, program_.DatabaseFile())) {
            // Said once, naming the file: the splash, which would only fail on the same file,
            // is not shown.
            baseNoDisponible_ = true;
            MsgBox(*aviso, forms::MsgBoxStyle::Critical, "Error");
            return;
        }
        // A database another copy of the program holds: said once too, and no splash that
        // would wait again on it.
        const auto* db = dynamic_cast<const data::DbError*>(&error);
        baseNoDisponible_ = db != nullptr && data::IsBusy(*db);
        MsgBox(std::to_string(Numero_de_Error(error)) + " " + error.what());
    }
}

void Frm_Principal::Secuencia_de_Inicio() {
    Variables_globales& g = program_.Globales();
    g.Iniciando = true;
    // The commands and reports that use today's date take it from the guarded clock.
    program_.SetToday([&program = program_] { return Fecha_Hoy(program); });
    // With another copy of the program at work on the database, each write of the start waits
    // a short while, not the 15 s of a save, before the start says the database is in use.
    const data::BusyTimeout espera(program_.DataEnvironment1().OpenConnection(), esperaDeInicio_);

    program_.Reloj().Iniciar();
    // After the clock guard, so that a clock set back ends the program before anything is
    // written; a database of an earlier release gets the indexes added since.
    Crear_Indices_Faltantes(program_, esperaDeInicio_);
    g.Semana_En_Curso_Habilitada = Existe_Archivo(program_.Paths().work, "Mio.txt");

    data::Recordset& registro = Reejecutar(program_, "C_Registro");
    g.CodRA_Agente = registro.Fields("CodRA").AsText();
    SetCaption("Quilvane - " + registro.Fields("NombreRegistro").AsText() +
               " - Agente Nº: " + registro.Fields("NroAgVehiculos").AsText());

    Cargar_Parametros_Moratoria(program_);
    Grabar_Version(program_);
}

void Frm_Principal::Form_Activate() {
    Variables_globales& g = program_.Globales();
    if (!g.Iniciando) {
        return;
    }
    g.Iniciando = false;
    if (baseNoDisponible_) {
        return;
    }
    Frm_Inicio inicio(program_, regional_);
    inicio.ShowModal();
}

// ---- Menu ----

void Frm_Principal::Mostrar(forms::MenuItem& item, const Fabrica_de_Formulario& fabrica) {
    if (&item == &Mnu_Buscar_vehiculos &&
        !Hay_Filas("Cvehiculos_deuda", false, "No hay dominios registrados")) {
        return;
    }
    if (&item == &mnu_reimpresion &&
        !Hay_Filas("Cvehiculos_deuda", true, "No hay dominios registrados")) {
        return;
    }
    if (&item == &mnu_multa_deberes_formales &&
        !Hay_Filas("C_Multas", true, "No hay multas registradas")) {
        return;
    }

    Variables_globales& g = program_.Globales();
    std::function<void()> afterwards;
    if (&item == &mnu_Pagos_sellos) {
        g.Mostrar_Reporte_Al_Activar = true;
        afterwards = [&g] { g.Mostrar_Reporte_Al_Activar = false; };
    } else if (&item == &mnu_Remito_Solicitud_Deuda) {
        afterwards = [this] { program_.Cry_Impresion().SetCopiesToPrinter(1); };
    }
    const Restaurar_al_Salir reset(std::move(afterwards));
    std::unique_ptr<forms::Form> form = fabrica(program_);
    form->ShowModal();
}

// The query before the form: there has to be something to work on.
bool Frm_Principal::Hay_Filas(const char* command, bool filtroVacio, const char* refusal) {
    data::Recordset& rs = Reejecutar(program_, command);
    if (filtroVacio) {
        rs.SetFilter("");
    }
    if (!rs.Eof()) {
        return true;
    }
    MsgBox(refusal, forms::MsgBoxStyle::Critical, "error");
    return false;
}

void Frm_Principal::Mnu_itemAyuda_Click() {
    const std::filesystem::path page = program_.Paths().program / kCarpetaAyuda / kArchivoAyuda;
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        MsgBox("No se encuentra el archivo de ayuda", forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    if (!GetHost().OpenDocument(page.string())) {
        MsgBox("No se pudo abrir el archivo de ayuda " + page.string(),
               forms::MsgBoxStyle::Critical, "Error");
    }
}

void Frm_Principal::Mnu_Acerca_de_Click() {
    frmAbout about(program_, *this);
    about.ShowModal();
}

void Frm_Principal::MnuAdministracionAgente_Click() {
    Frm_Adm_Agente agente(program_);
    agente.ShowModal();
}

void Frm_Principal::Mnu_Salir_Click() {
    data::DataEnvironment& env = program_.DataEnvironment1();
    env.Connection1().Close();
    env.CloseRecordsets();
    Unload();
    GetHost().End();
}

} // namespace core
