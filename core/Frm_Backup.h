#pragma once
// The backup form "Copia de Seguridad (Backup)": with "Iniciar" it closes the connection,
// compacts the database (optionally), packs it with the archiver 7-Zip into volumes the size of a
// 3½-inch diskette, and copies them one per diskette into the diskette folder, asking for each
// diskette. Then it opens the connection again and says "Backup Finalizado".
//
// Steps (the one under way is shown in bold on its check box, which is ticked when it is done):
//   1 compaction of the database, or nothing when "Compactar" is cleared;
//   2 the archive "Brelox.7z" in volumes "Brelox.7z.001", ".002" ... in a scratch folder of the
//     program;
//   3 the diskettes: one volume each, every volume however many; a backup of one volume is
//     written as "Brelox.7z". On each diskette only the files of earlier backups are removed;
//     the diskette's folder reaches the device after the removal and after the copy.
// A missing diskette, a denied permission or a full diskette can be retried or cancelled; any
// other failure is reported with the step it happened in. Either way the scratch archive is
// removed, the connection is opened again and the form stays, with only its exit button.

#include "platform/forms/Forms.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

class Program;

// Volumes of 1,457,664 bytes: a 1.44 MB diskette.
inline constexpr std::int64_t kTamanioVolumen = 1457664;
// The archiver, looked up by these names in the folders of PATH, in this order (Debian's package
// "7zip" installs it as "7zz").
inline const std::vector<std::string> kNombresCompresor = {"7z", "7zz"};
// The archive's name; its volumes add ".001", ".002" ...
inline constexpr const char* kArchivoBackup = "Brelox.7z";

class Frm_Backup : public forms::Form {
public:
    explicit Frm_Backup(Program& program);
    ~Frm_Backup() override;

    forms::Frame Fra_Inicio{*this, "Fra_Inicio"};
    forms::Label Lbl_Inicio{Fra_Inicio, "Lbl_Inicio"};
    forms::Frame Fra_Progreso{*this, "Fra_Progreso"};
    forms::Label Lbl_Progreso{Fra_Progreso, "Lbl_Progreso"};
    forms::CheckBox Chk_Paso1{Fra_Progreso, "Chk_Paso1"};
    forms::CheckBox Chk_Paso2{Fra_Progreso, "Chk_Paso2"};
    forms::CheckBox Chk_Paso3{Fra_Progreso, "Chk_Paso3"};
    forms::CheckBox Chk_Compactar{*this, "Chk_Compactar"};
    forms::CommandButton Cmd_Iniciar{*this, "Cmd_Iniciar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // The archiver's names (a name with "/" is a path). Tests name a missing or failing one.
    std::vector<std::string> Compresores = kNombresCompresor;
    // Free bytes in a folder, nothing when it cannot be measured: the file system's unless a test
    // simulates a nearly full diskette.
    std::function<std::optional<std::int64_t>(const std::filesystem::path&)> Espacio_Libre;

    // The step under way (0 before "Iniciar", 4 once the diskettes are written) and the number
    // of diskettes of the backup.
    int Paso() const { return paso_; }
    int Disquettes() const { return disquettes_; }

private:
    void Cmd_Iniciar_Click();
    void Cmd_Salir_Click();

    bool Paso_1();
    bool Paso_2();
    bool Paso_3();
    void Paso_4();
    void Resaltar(forms::CheckBox& terminado, forms::CheckBox& siguiente);

    // Runs an operation of the step under way until it is done: a missing diskette, a denied
    // permission or a full diskette are asked to be retried; false when the clerk cancelled or
    // the operation failed otherwise (reported).
    bool Intentar(const std::function<void()>& operacion);

    void Comprimir();
    std::filesystem::path Buscar_Compresor() const;
    std::filesystem::path Volumen_Local(int k) const;
    void Copiar_al_Disquette(int k);
    void Borrar_Backups_Anteriores(const std::filesystem::path& disquette);
    void Asentar_Carpeta(const std::filesystem::path& disquette);
    void Borrar_Archivos_Locales() noexcept;

    Program& program_;
    int paso_ = 0;
    int disquettes_ = 0;
    std::filesystem::path carpetaLocal_;
    // The names written on diskettes during this backup: never removed as "earlier" ones.
    std::vector<std::string> escritos_;
};

// The name of volume k on a diskette when the backup has n volumes: "Brelox.7z" for a backup of
// one volume, "Brelox.7z.001" ... otherwise (the archiver's own names).
std::string Nombre_de_Volumen(int k, int n);
// Whether a file on a diskette belongs to a backup (this program's or the earlier "Brelox.Rar"
// ones), letter case ignored.
bool Es_Archivo_de_Backup(const std::string& nombre);

} // namespace core
