/*
 * Carries out a backup in steps: compact the database, pack it into volumes of diskette size, copy
 * each volume to its diskette, and finish. Cmd_Iniciar_Click runs the steps in order and stops at
 * the first that returns false. File work goes through Intentar, which turns exceptions into
 * questions to the user and repeats the operation when asked. The steps share the temporary
 * folder, the number of volumes, the names already copied and the current step number. The
 * database connection is closed in Paso_1 and opened again by Reconectar, whether the backup
 * succeeds or is abandoned.
 */
#include "core/Frm_Backup.h"

#include "core/Compactar.h"
#include "core/Errores.h"
#include "core/ExecCmd.h"
#include "core/Iniciar_Programa.h"
#include "core/Operaciones_de_Archivo.h"
#include "core/Program.h"
#include "platform/basic/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace core {

namespace {

constexpr const char* kSaltoDeLinea = "\r\n";
// No diskette in the drive (the diskette folder is not there).
constexpr long kErrorDisquetteAusente = 52;
// Lines of the archiver's output shown when it fails.
constexpr int kLineasDelCompresor = 3;

// The free space of the file system the folder is on; nothing when it cannot be measured.
std::optional<std::int64_t> Espacio_del_Sistema(const std::filesystem::path& carpeta) {
    std::error_code error;
    const std::filesystem::space_info espacio = std::filesystem::space(carpeta, error);
    // The library reports a value it cannot determine as -1 converted to unsigned, which would
    // otherwise read as an enormous free space.
    if (error || espacio.available == static_cast<std::uintmax_t>(-1)) {
        return std::nullopt;
    }
    constexpr auto kMaximo = static_cast<std::uintmax_t>(INT64_MAX);
    // Capped before the conversion so that a huge value cannot turn negative.
    return static_cast<std::int64_t>(std::min(espacio.available, kMaximo));
}

// The last non-empty lines of the archiver's output, where it says what went wrong.
std::string Ultimas_Lineas(const std::string& salida) {
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    while (inicio < salida.size()) {
        std::size_t fin = salida.find('\n', inicio);
        if (fin == std::string::npos) {
            fin = salida.size();
        }
        std::string linea = basic::Trim(salida.substr(inicio, fin - inicio));
        // Output with CR LF line ends leaves a carriage return after the cut at the line feed; a
        // line holding nothing else becomes empty and is dropped.
        if (!linea.empty() && linea.back() == '\r') {
            linea.pop_back();
        }
        if (!linea.empty()) {
            lineas.push_back(std::move(linea));
        }
        inicio = fin + 1;
    }
    std::string texto;
    // With 5 lines it starts at index 2 and keeps the last three; with 2 lines it starts at 0,
    // which also avoids an unsigned subtraction below zero.
    const std::size_t desde =
        lineas.size() > kLineasDelCompresor ? lineas.size() - kLineasDelCompresor : 0;
    for (std::size_t i = desde; i < lineas.size(); ++i) {
        // The break goes before each line, so the result can follow directly after the colon of
        // the error message.
        texto += kSaltoDeLinea + lineas[i];
    }
    return texto;
}

// Empty text is not a number here, so a name that ends right after its prefix is refused.
bool Son_Digitos(std::string_view texto) {
    if (texto.empty()) {
        return false;
    }
    for (const char c : texto) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

std::string Minusculas(std::string texto) {
    for (char& c : texto) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return texto;
}

// Pads to at least the given width and never cuts: 7 in 3 digits is "007", and 1234 stays "1234".
std::string Con_Ceros(int numero, std::size_t cifras) {
    std::string texto = std::to_string(numero);
    return texto.size() < cifras ? std::string(cifras - texto.size(), '0') + texto : texto;
}

} // namespace

// Only a count of exactly 1 gives the plain name. Volume 2 of 3 gets the suffix ".002", and so
// does volume 2 with a count of 0, which Volumen_Local uses to ask for the numbered form.
std::string Nombre_de_Volumen(int k, int n) {
    if (n == 1) {
        return kArchivoBackup;
    }
    return std::string(kArchivoBackup) + "." + Con_Ceros(k, 3);
}

// Decides which files on a diskette may be deleted, so it accepts exact patterns only, in upper or
// lower case: "brelox.7z.001" and "BRELOX.PART2.RAR" match, "brelox.7z.bak" does not.
bool Es_Archivo_de_Backup(const std::string& nombre) {
    const std::string minusculas = Minusculas(nombre);
    const std::string_view texto = minusculas;
    if (texto == "brelox.7z" || texto == "brelox.rar") {
        return true;
    }
    constexpr std::string_view kVolumen = "brelox.7z.";
    if (texto.starts_with(kVolumen)) {
        return Son_Digitos(texto.substr(kVolumen.size()));
    }
    constexpr std::string_view kParte = "brelox.part";
    constexpr std::string_view kRar = ".rar";
    // The length test demands at least one character between prefix and extension:
    // "brelox.part.rar" has 15, exactly 11 + 4, and is refused.
    if (texto.starts_with(kParte) && texto.ends_with(kRar) &&
        texto.size() > kParte.size() + kRar.size()) {
        return Son_Digitos(texto.substr(kParte.size(), texto.size() - kParte.size() - kRar.size()));
    }
    return false;
}

Frm_Backup::Frm_Backup(Program& program)
    : Form(program.Host(), "Frm_Backup", "Copia de Seguridad (Backup)"), program_(program) {
    SetControlBox(false);
    SetResizable(false);

    Lbl_Inicio.SetCaption("Este proceso genera una copia de seguridad de la base de datos en "
                          "diquettes 3 1/2" +
                          std::string(39, ' ') + "(Puede tardar varios minutos)");
    Lbl_Inicio.SetWordWrap(true);
    Fra_Progreso.SetVisible(false);
    Lbl_Progreso.SetCaption("Progreso:");
    Chk_Paso1.SetCaption("Paso 1: Compactando Base de Datos.");
    Chk_Paso2.SetCaption("Paso 2: Comprimiendo...");
    Chk_Paso3.SetCaption("Paso 3: Copiando Disquettes");
    Chk_Compactar.SetCaption("Compactar Base de Datos (tarda más pero ocupa menos)");
    Chk_Compactar.SetChecked(true);
    Cmd_Iniciar.SetCaption("Iniciar");
    Cmd_Salir.SetPicture("salir");

    // The two frames share their place: one is shown at a time.
    Fra_Inicio.Place(0, 0, 1, 2);
    Fra_Progreso.Place(0, 0, 1, 2);
    Lbl_Inicio.Place(0, 0).SetWidthChars(45);
    Lbl_Progreso.Place(0, 0);
    Chk_Paso1.Place(1, 0);
    Chk_Paso2.Place(2, 0);
    Chk_Paso3.Place(3, 0);
    Chk_Compactar.Place(1, 0, 1, 2);
    Cmd_Iniciar.Place(2, 0);
    Cmd_Salir.Place(2, 1);

    Cmd_Iniciar.Click = [this] { Cmd_Iniciar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Cmd_Salir_Click(); };
}

// Removes the temporary volumes if the form goes away before the backup has done so itself.
Frm_Backup::~Frm_Backup() {
    Borrar_Archivos_Locales();
}

void Frm_Backup::Cmd_Salir_Click() {
    Unload();
}

void Frm_Backup::Cmd_Iniciar_Click() {
    Fra_Inicio.SetVisible(false);
    Fra_Progreso.SetVisible(true);
    // Each step runs only if the one before returned true. The temporary volumes are deleted
    // afterwards in either case.
    const bool hecho = Paso_1() && Paso_2() && Paso_3();
    Borrar_Archivos_Locales();
    if (!hecho) {
        // The backup is abandoned: the program goes on with the database as it is, and the form
        // is left with its exit button only.
        GetHost().SetBusy(false);
        Reconectar(program_);
        return;
    }
    Paso_4();
}

// ---- The steps ----

bool Frm_Backup::Paso_1() {
    // Intentar reads this number for its messages and to decide how to treat a full disk.
    paso_ = 1;
    const bool compactar = Chk_Compactar.Checked();
    if (!compactar) {
        Chk_Paso1.SetCaption("Paso 1: Omitiendo Compactar Base de Datos");
    }
    Chk_Paso1.SetFontBold(true);
    // The start button is never shown again, so one form makes at most one attempt at the whole
    // process.
    Cmd_Iniciar.SetVisible(false);
    GetHost().Repaint(*this);
    // The file must not be in use while it is compacted and packed, so the connection stays closed
    // until Reconectar.
    Cerrar_Conexion(program_);
    GetHost().SetBusy(true);
    // When compacting is switched off the condition is false at once and the step counts as done.
    if (compactar && !Intentar([this] {
            Compactar_Archivo(program_.DatabaseFile(), program_.Settings().DB_PASSWORD);
        })) {
        return false;
    }
    Chk_Paso1.SetChecked(true);
    return true;
}

bool Frm_Backup::Paso_2() {
    paso_ = 2;
    Resaltar(Chk_Paso1, Chk_Paso2);
    if (!Intentar([this] { Comprimir(); })) {
        return false;
    }
    Chk_Paso2.SetChecked(true);
    return true;
}

bool Frm_Backup::Paso_3() {
    paso_ = 3;
    Resaltar(Chk_Paso2, Chk_Paso3);
    // Intentar leaves the busy state on after a success; it is switched off here and after each
    // copy because the user has to answer messages.
    GetHost().SetBusy(false);
    const int n = disquettes_;
    MsgBox(std::string("Archivo de Backup Generado.") + kSaltoDeLinea + "Nesesitará " +
           std::to_string(n) + " Disquete" + (n == 1 ? "" : "s"));
    // The list covers this round of diskettes only; names in it are spared when earlier backups
    // are cleared.
    escritos_.clear();
    for (int k = 1; k <= n; ++k) {
        const std::string disquette = n == 1 ? std::string("Inserte el Disquette.")
                                             : "Inserte el Disquette Nº " + std::to_string(k);
        if (MsgBox(disquette + kSaltoDeLinea + "OJO!!! Se eliminará el contenido del disquette",
                   forms::MsgBoxStyle::OKCancel | forms::MsgBoxStyle::Information) !=
            forms::MsgBoxResult::OK) {
            return false;
        }
        // A retry inside Intentar repeats the whole copy of the same volume, clearing and space
        // check included, without asking for the diskette again.
        if (!Intentar([this, k] { Copiar_al_Disquette(k); })) {
            return false;
        }
        GetHost().SetBusy(false);
    }
    return true;
}

void Frm_Backup::Paso_4() {
    paso_ = 4;
    Chk_Paso3.SetFontBold(false);
    Chk_Paso3.SetChecked(true);
    GetHost().SetBusy(false);
    // The program gets its database back before the closing message, so it is connected again
    // while the user reads it.
    Reconectar(program_);
    MsgBox("Backup Finalizado");
    Unload();
}

void Frm_Backup::Resaltar(forms::CheckBox& terminado, forms::CheckBox& siguiente) {
    terminado.SetFontBold(false);
    siguiente.SetFontBold(true);
    GetHost().Repaint(*this);
}

// Runs the operation until it succeeds, the user gives up or an error allows no retry. The
// operation may therefore run several times and must be able to start afresh, as Comprimir does by
// removing its earlier folder.
bool Frm_Backup::Intentar(const std::function<void()>& operacion) {
    forms::Host& host = GetHost();
    for (;;) {
        // Set again on every round, because the handler switches it off to show its question.
        host.SetBusy(true);
        try {
            operacion();
            return true;
        } catch (const std::exception& error) {
            host.SetBusy(false);
            const long numero = Numero_de_Error(error);
            if (numero == kErrorDisquetteAusente) {
                if (MsgBox("Inserte un disquette",
                           forms::MsgBoxStyle::OKCancel | forms::MsgBoxStyle::Critical) ==
                    forms::MsgBoxResult::OK) {
                    continue;
                }
                return false;
            }
            if (numero == kErrorPermisoDenegado) {
                if (MsgBox("Error - Permiso denegado ¿Intentar Nuevamente?",
                           forms::MsgBoxStyle::OKCancel | forms::MsgBoxStyle::Critical) ==
                    forms::MsgBoxResult::OK) {
                    // The connection is closed again before the new attempt, so that it cannot be
                    // what holds the file.
                    Cerrar_Conexion(program_);
                    continue;
                }
                return false;
            }
            // Only in step 3 can another diskette solve a full disk; in steps 1 and 2 the same
            // error falls through to the general message and ends the backup.
            if (numero == kErrorDiscoLleno && paso_ == 3) {
                if (MsgBox(std::string(error.what()) + kSaltoDeLinea +
                               "Inserte otro disquette o libere espacio. ¿Intentar Nuevamente?",
                           forms::MsgBoxStyle::OKCancel | forms::MsgBoxStyle::Exclamation) ==
                    forms::MsgBoxResult::OK) {
                    continue;
                }
                return false;
            }
            MsgBox("Ha ocurrido algun error durante el Paso " + std::to_string(paso_) +
                       kSaltoDeLinea + "Nº " + std::to_string(numero) + " - " + error.what(),
                   forms::MsgBoxStyle::Critical, "Error");
            return false;
        }
    }
}

// ---- Step 2: the archive ----

std::filesystem::path Frm_Backup::Buscar_Compresor() const {
    // The candidates are tried in their listed order and the first one found is used. The names
    // that failed are gathered only for the error text, as "a o b".
    std::string nombres;
    for (const std::string& nombre : Compresores) {
        const std::filesystem::path programa = Buscar_Programa(nombre);
        if (!programa.empty()) {
            return programa;
        }
        nombres += (nombres.empty() ? "" : " o ") + nombre;
    }
    throw forms::RuntimeError(kErrorArchivoNoEncontrado,
                              "No se encontró el programa compresor (" + nombres + ")");
}

// The count of 0 forces the numbered name, because the archiver, told to split, numbers its output
// even when there is a single volume.
std::filesystem::path Frm_Backup::Volumen_Local(int k) const {
    return carpetaLocal_ / Nombre_de_Volumen(k, 0);
}

void Frm_Backup::Comprimir() {
    // Clears what a previous attempt left, since Intentar may call this again.
    Borrar_Archivos_Locales();
    // A folder of this backup's own inside the program's private folder, so that two programs
    // (or an archive left by a failure) never mix their volumes.
    std::string plantilla = (program_.PrivateFolder() / "backup-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string itself, so it needs a writable buffer, and the
    // string then holds the real folder name.
    if (::mkdtemp(plantilla.data()) == nullptr) {
        Error_de_Archivo({errno, std::generic_category()}, "al crear la carpeta", plantilla);
    }
    // Stored only once the folder exists, so the deletion never receives a path that this form did
    // not create.
    carpetaLocal_ = plantilla;

    const std::filesystem::path compresor = Buscar_Compresor();
    // Absolute paths after "--": no file name is ever read as a switch of the archiver.
    const std::filesystem::path archivo = std::filesystem::absolute(carpetaLocal_ / kArchivoBackup);
    const std::filesystem::path base = std::filesystem::absolute(program_.DatabaseFile());
    // Packs the database file alone into volumes of kTamanioVolumen bytes (the "b" suffix),
    // answering yes to questions (-y) and without a progress indicator (-bd). The call blocks
    // until the archiver ends.
    const Resultado_ExecCmd resultado =
        ExecCmd(compresor, {"a", "-t7z", "-v" + std::to_string(kTamanioVolumen) + "b", "-y", "-bd",
                            "--", archivo.string(), base.string()});
    // Any code but 0 stops the step, including the 1 that 7-Zip returns for mere warnings.
    if (resultado.codigo != 0) {
        throw forms::RuntimeError(kErrorDeAcceso, "El compresor terminó con el código " +
                                                      std::to_string(resultado.codigo) + ":" +
                                                      Ultimas_Lineas(resultado.salida));
    }
    disquettes_ = 0;
    std::error_code error;
    // Counts up from volume 1 to the first missing number: with .001, .002 and .003 present the
    // result is 3.
    while (std::filesystem::is_regular_file(Volumen_Local(disquettes_ + 1), error)) {
        ++disquettes_;
    }
    if (disquettes_ == 0) {
        throw forms::RuntimeError(kErrorArchivoNoEncontrado,
                                  "El compresor no generó el archivo de backup \"" +
                                      Volumen_Local(1).string() + "\"");
    }
}

// Uses the non-throwing removal and ignores its result, as the destructor calls it. Emptying the
// path makes a second call do nothing.
void Frm_Backup::Borrar_Archivos_Locales() noexcept {
    if (carpetaLocal_.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(carpetaLocal_, error);
    carpetaLocal_.clear();
}

// ---- Step 3: the diskettes ----

void Frm_Backup::Copiar_al_Disquette(int k) {
    const std::filesystem::path disquette = program_.Settings().DISKETTE_DIR;
    std::error_code error;
    // A missing folder is reported as an absent diskette, which makes Intentar ask for one and try
    // again.
    if (disquette.empty() || !std::filesystem::is_directory(disquette, error)) {
        throw forms::RuntimeError(kErrorDisquetteAusente,
                                  "No hay un disquette en \"" + disquette.string() + "\"");
    }
    // Earlier backups go before the free space is measured, so the room they took counts for the
    // new volume.
    Borrar_Backups_Anteriores(disquette);
    Asentar_Carpeta(disquette);

    const std::filesystem::path volumen = Volumen_Local(k);
    const std::uintmax_t tamanio = std::filesystem::file_size(volumen, error);
    if (error) {
        Error_de_Archivo(error, "al leer", volumen);
    }
    // Espacio_Libre, when set, replaces the measurement of the file system.
    const std::optional<std::int64_t> libre =
        Espacio_Libre ? Espacio_Libre(disquette) : Espacio_del_Sistema(disquette);
    if (!libre) {
        throw forms::RuntimeError(kErrorDisquetteAusente,
                                  "No se puede leer el disquette \"" + disquette.string() + "\"");
    }
    // A volume that fits exactly is accepted; only less free space than its size is an error.
    if (*libre < static_cast<std::int64_t>(tamanio)) {
        throw forms::RuntimeError(kErrorDiscoLleno, "El disquette no tiene lugar suficiente: se "
                                                    "necesitan " +
                                                        std::to_string(tamanio) + " bytes y hay " +
                                                        std::to_string(*libre) + " libres.");
    }
    const std::string nombre = Nombre_de_Volumen(k, disquettes_);
    Copiar_Archivo(volumen, disquette / nombre, program_.FileSync());
    Asentar_Carpeta(disquette);
    // Recorded only after the copy and the folder are written, so a copy that failed halfway is
    // not protected from the clearing of the next attempt.
    escritos_.push_back(nombre);
}

// The diskette's list of names reaches the device before the backup goes on: a volume counts as
// copied, and an earlier one as gone, only once the folder says so on the diskette.
void Frm_Backup::Asentar_Carpeta(const std::filesystem::path& disquette) {
    if (const std::error_code error =
            Sincronizar_Carpeta_Informando(disquette, program_.FileSync())) {
        Error_de_Archivo(error, "al grabar la carpeta", disquette);
    }
}

void Frm_Backup::Borrar_Backups_Anteriores(const std::filesystem::path& disquette) {
    std::error_code error;
    std::vector<std::filesystem::path> anteriores;
    // The names are collected first and deleted afterwards, because removing entries during the
    // walk leaves it unspecified whether the iterator notices.
    for (std::filesystem::directory_iterator entrada(disquette, error), fin;
         !error && entrada != fin; entrada.increment(error)) {
        const std::string nombre = entrada->path().filename().string();
        // Volumes copied in this run are skipped, so they survive if the next volume goes to the
        // same folder.
        if (Es_Archivo_de_Backup(nombre) && entrada->is_regular_file(error) &&
            std::find(escritos_.begin(), escritos_.end(), nombre) == escritos_.end()) {
            anteriores.push_back(entrada->path());
        }
    }
    // A listing that broke off raises its error before anything has been deleted.
    if (error) {
        Error_de_Archivo(error, "al leer", disquette);
    }
    for (const std::filesystem::path& anterior : anteriores) {
        Borrar_Archivo(anterior);
    }
}

} // namespace core
