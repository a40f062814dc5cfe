#include "diskettes/Archivo_Diskette.h"

#include "core/Errores.h"
#include "core/Operaciones_de_Archivo.h"
#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "platform/basic/Windows1252.h"
#include "platform/forms/Host.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace diskettes {

namespace {

constexpr const char* kFinDeLinea = "\r\n";

std::string Dos_Digitos(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string Texto_Hora(basic::Date d) {
    const basic::DateParts p = basic::Split(d);
    return Dos_Digitos(p.hour) + ":" + Dos_Digitos(p.minute) + ":" + Dos_Digitos(p.second);
}

// A date as it is stored: the day alone, the time alone (on the zero date), or both.
std::string Texto_Fecha_u_Hora(basic::Date d) {
    const bool conHora = d.TimePart().Serial() != 0.0;
    if (d.DatePart().IsZero()) {
        return Texto_Hora(d);
    }
    return conHora ? Texto_Fecha(d) + " " + Texto_Hora(d) : Texto_Fecha(d);
}

std::string Almacenado(const data::Value& valor) {
    if (const auto* entero = valor.IfInteger()) {
        return basic::CStr(*entero);
    }
    if (const auto* real = valor.IfReal()) {
        return basic::CStr(*real);
    }
    return valor.AsText();
}

// "@", CR and LF would move the fields or lines after them: they become blanks.
std::string Sin_Separadores(std::string texto) {
    for (char& c : texto) {
        if (c == '@' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return texto;
}

// The output file; closed when it goes away.
struct Cerrar_Archivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Archivo = std::unique_ptr<std::FILE, Cerrar_Archivo>;

// A failure of the file system as the office's error boxes number it.
[[noreturn]] void Fallo_de_Archivo(int error, const std::filesystem::path& ruta) {
    const std::string detalle = " (" + ruta.string() + ")";
    switch (error) {
    case ENOSPC:
        throw forms::RuntimeError(61, "Disco lleno" + detalle);
    case EACCES:
    case EPERM:
    case EROFS:
        throw forms::RuntimeError(70, "Permiso denegado" + detalle);
    case ENOENT:
    case ENOTDIR:
        throw forms::RuntimeError(76, "No se encontró la ruta de acceso" + detalle);
    default:
        throw forms::RuntimeError(75, "Error de acceso a la ruta o el archivo" + detalle + ": " +
                                          std::strerror(error));
    }
}

// One writing: the file open now, its path and the continuation files made so far.
class Escritura {
public:
    Escritura(core::Program& program, const std::string& nombre, const Formato_Archivo& formato,
              core::Medidor_de_Espacio& medidor)
        : program_(program), nombre_(nombre), formato_(formato), medidor_(medidor) {}

    Resultado_Escritura Escribir(const std::vector<std::string>& lineas) {
        using Estado = Resultado_Escritura::Estado;
        lineas_ = &lineas;
        core::Cursor_Normal(program_);
        const std::optional<std::filesystem::path> primera = Elegir_Primer_Archivo();
        if (!primera) {
            return {Estado::Cancelado, 0};
        }
        ruta_ = *primera;
        if (!Intentar([this] { Abrir(); })) {
            return {Estado::Abandonado, k_};
        }
        if (formato_.linea_inicio &&
            !Intentar([this] { Escribir_Linea(*formato_.linea_inicio); })) {
            return {Estado::Abandonado, k_ + 1};
        }
        for (std::size_t n = 0; n < lineas.size(); ++n) {
            if (formato_.se_divide) {
                const std::optional<bool> lleno = Diskette_Lleno();
                if (!lleno) {
                    return {Estado::Abandonado, k_ + 1};
                }
                if (*lleno && !Continuar_en_Otro_Diskette()) {
                    return {Estado::Abandonado, k_ + 1};
                }
            }
            if (!Intentar([&] { Escribir_Linea(lineas[n]); })) {
                return {Estado::Abandonado, k_ + 1};
            }
            siguiente_ = n + 1;
        }
        if (formato_.linea_fin && !Intentar([this] { Escribir_Cierre(*formato_.linea_fin); })) {
            return {Estado::Abandonado, k_ + 1};
        }
        if (!Intentar([this] { Terminar(); })) {
            return {Estado::Abandonado, k_ + 1};
        }
        return {Estado::Escrito, k_ + 1};
    }

private:
    forms::Host& Host() { return program_.Host(); }

    // Runs a step until it is done or the format gives up on its failure.
    bool Intentar(const std::function<void()>& paso) {
        for (;;) {
            try {
                paso();
                return true;
            } catch (const std::exception& fallo) {
                if (!formato_.ante_fallo || !formato_.ante_fallo(fallo)) {
                    return false;
                }
            }
        }
    }

    std::string Nombre_Continuacion() const {
        return nombre_.substr(0, nombre_.size() - 3) + "t" + Dos_Digitos(k_);
    }

    forms::FileDialogRequest Pedido(const std::string& nombre) const {
        forms::FileDialogRequest pedido;
        pedido.title = formato_.titulo_dialogo;
        pedido.folder = formato_.carpeta_propuesta.empty()
                            ? program_.Settings().DISKETTE_DIR.string()
                            : formato_.carpeta_propuesta.string();
        pedido.fileName = nombre;
        pedido.filter = "Archivos de texto (*.txt)";
        pedido.defaultExtension = "txt";
        return pedido;
    }

    // Only the chosen folder counts: the file takes its fixed name there.
    static std::filesystem::path En_la_Carpeta(const std::string& elegido,
                                               const std::string& nombre) {
        return std::filesystem::path(core::Carpeta_de_Archivo(elegido) + nombre);
    }

    bool Sobreescribir(const std::filesystem::path& ruta) {
        std::error_code ignorado;
        if (!std::filesystem::exists(ruta, ignorado)) {
            return true;
        }
        return Host().MsgBox("El archivo elegido ya existe ¿Desea Sobre-escribirlo?",
                             forms::MsgBoxStyle::YesNo | forms::MsgBoxStyle::Question |
                                 forms::MsgBoxStyle::DefaultButton2,
                             "Guardando Archivo") == forms::MsgBoxResult::Yes;
    }

    // The diskette folder of the settings is proposed; when it is missing the clerk is told
    // before the dialog, which still lets him choose another folder.
    void Avisar_Carpeta_Faltante() {
        if (!formato_.carpeta_propuesta.empty()) {
            return;
        }
        const std::filesystem::path& carpeta = program_.Settings().DISKETTE_DIR;
        std::error_code ignorado;
        if (!std::filesystem::is_directory(carpeta, ignorado)) {
            Host().MsgBox(Mensaje_Carpeta_Faltante(carpeta), forms::MsgBoxStyle::Exclamation,
                          "Carpeta del diskette");
        }
    }

    std::optional<std::filesystem::path> Elegir_Primer_Archivo() {
        Avisar_Carpeta_Faltante();
        const std::optional<std::string> elegido = Host().SaveFileDialog(Pedido(nombre_));
        if (!elegido) {
            return std::nullopt;
        }
        std::filesystem::path ruta = En_la_Carpeta(*elegido, nombre_);
        if (!Sobreescribir(ruta)) {
            return std::nullopt;
        }
        return ruta;
    }

    // The next continuation file, nothing when the clerk abandons the generation.
    std::optional<std::filesystem::path> Elegir_Continuacion() {
        const std::string nombre = Nombre_Continuacion();
        for (;;) {
            const std::optional<std::string> elegido = Host().SaveFileDialog(Pedido(nombre));
            if (!elegido) {
                if (Host().MsgBox("¿Desea abandonar la generación? Los diskettes ya grabados "
                                  "quedarán incompletos",
                                  forms::MsgBoxStyle::YesNo | forms::MsgBoxStyle::Question |
                                      forms::MsgBoxStyle::DefaultButton2,
                                  "Generando Diskette") == forms::MsgBoxResult::Yes) {
                    return std::nullopt;
                }
                continue;
            }
            std::filesystem::path ruta = En_la_Carpeta(*elegido, nombre);
            if (Sobreescribir(ruta)) {
                return ruta;
            }
            Host().MsgBox("Inserte otro diskette");
        }
    }

    // True when the diskette has less room than a line may need; nothing when the folder cannot
    // be measured (the clerk has been told).
    std::optional<bool> Diskette_Lleno() {
        const std::optional<std::int64_t> libre =
            core::Espacio_Libre(program_, ruta_.parent_path(), medidor_);
        if (!libre) {
            return std::nullopt;
        }
        return *libre < kEspacioMinimo;
    }

    // Ends this diskette with the continuation line and opens the file on the next one, until
    // one has room; false when the clerk abandons the generation.
    bool Continuar_en_Otro_Diskette() {
        for (;;) {
            if (!Intentar([this] {
                    Escribir_Cierre(formato_.prefijo_continuacion + std::to_string(k_ + 1));
                }) ||
                !Intentar([this] { Terminar(); })) {
                return false;
            }
            Host().MsgBox("El diskette instertado resultó insuficiente para el archivo a generar "
                          "\r\n, Inserte otro diskette en la Disketera A para continuar generando",
                          forms::MsgBoxStyle::OKOnly | forms::MsgBoxStyle::Exclamation,
                          "Generando Diskette");
            ++k_;
            const std::optional<std::filesystem::path> siguiente = Elegir_Continuacion();
            if (!siguiente) {
                return false;
            }
            ruta_ = *siguiente;
            if (!Intentar([this] { Abrir(); })) {
                return false;
            }
            const std::optional<bool> lleno = Diskette_Lleno();
            if (!lleno) {
                return false;
            }
            if (!*lleno) {
                return true;
            }
        }
    }

    void Abrir() {
        archivo_.reset(std::fopen(ruta_.c_str(), "wb"));
        if (!archivo_) {
            Fallo_de_Archivo(errno, ruta_);
        }
        primera_ = siguiente_;
        cierre_.reset();
    }

    void Escribir_Linea(const std::string& linea) { Escribir_Linea(archivo_.get(), linea); }

    // The line that ends the file on this diskette: the trailer or the continuation line.
    void Escribir_Cierre(const std::string& linea) {
        Escribir_Linea(linea);
        cierre_ = linea;
    }

    void Escribir_Linea(std::FILE* archivo, const std::string& linea) {
        const std::string bytes = basic::ToWindows1252(linea) + kFinDeLinea;
        if (std::fwrite(bytes.data(), 1, bytes.size(), archivo) != bytes.size() ||
            std::fflush(archivo) != 0) {
            Fallo_de_Archivo(errno, ruta_);
        }
    }

    // Ends the file on this diskette. After a failed close the file is written again from its
    // first line: what the failed sync left on the device is unknown, and a second sync may
    // report success for data the first one lost.
    void Terminar() {
        if (!archivo_) {
            Reescribir();
        }
        Cerrar();
    }

    // The file on this diskette written again from the lines held: the header line on the first
    // diskette, the staged lines it took, and the line that ended it.
    void Reescribir() {
        Archivo archivo(std::fopen(ruta_.c_str(), "wb"));
        if (!archivo) {
            Fallo_de_Archivo(errno, ruta_);
        }
        if (k_ == 0 && formato_.linea_inicio) {
            Escribir_Linea(archivo.get(), *formato_.linea_inicio);
        }
        for (std::size_t n = primera_; n < siguiente_; ++n) {
            Escribir_Linea(archivo.get(), (*lineas_)[n]);
        }
        if (cierre_) {
            Escribir_Linea(archivo.get(), *cierre_);
        }
        archivo_ = std::move(archivo);
    }

    // The file counts as written only once its bytes and its name are on the device: it is
    // synced and closed, then its folder is synced, before the clerk is told or anything about
    // it is recorded. The handle is released whatever happens.
    void Cerrar() {
        Archivo archivo = std::move(archivo_);
        core::Sincronizador& sincronizador = program_.FileSync();
        if (const std::error_code error = sincronizador.Archivo(::fileno(archivo.get()), ruta_)) {
            Fallo_de_Archivo(error.value(), ruta_);
        }
        if (std::fclose(archivo.release()) != 0) {
            Fallo_de_Archivo(errno, ruta_);
        }
        const std::filesystem::path carpeta = ruta_.parent_path();
        if (const std::error_code error =
                core::Sincronizar_Carpeta_Informando(carpeta, sincronizador)) {
            Fallo_de_Archivo(error.value(), carpeta);
        }
    }

    core::Program& program_;
    const std::string& nombre_;
    const Formato_Archivo& formato_;
    core::Medidor_de_Espacio& medidor_;
    std::filesystem::path ruta_;
    Archivo archivo_;
    // The staged lines, and those of them on this diskette: from `primera_` up to `siguiente_`
    // (the next to write); then the line that ended the file here, once written.
    const std::vector<std::string>* lineas_ = nullptr;
    std::size_t primera_ = 0;
    std::size_t siguiente_ = 0;
    std::optional<std::string> cierre_;
    int k_ = 0;
};

} // namespace

std::string Mensaje_Carpeta_Faltante(const std::filesystem::path& carpeta) {
    return "La carpeta del diskette \"" + carpeta.string() +
           "\", indicada en DISKETTE_DIR de la configuración, no existe. Elija otra carpeta "
           "para guardar el archivo, o cree esa carpeta o corrija DISKETTE_DIR en Trumane.ini.";
}

std::string Texto_Fecha(basic::Date d) {
    const basic::DateParts p = basic::Split(d);
    return Dos_Digitos(p.day) + "/" + Dos_Digitos(p.month) + "/" + std::to_string(p.year);
}

std::string Valor_en_Texto(const data::Value& valor, Forma forma,
                           const Textos_Booleanos& booleanos) {
    if (valor.IsNull()) {
        return {};
    }
    switch (forma) {
    case Forma::Texto:
        return Sin_Separadores(valor.AsText());
    case Forma::Entero:
        return basic::CStr(valor.AsInt64());
    case Forma::Moneda:
        return basic::CStr(valor.AsCurrency());
    case Forma::Simple:
        return basic::CStr(valor.AsSingle());
    case Forma::Doble:
        return basic::CStr(valor.AsDouble());
    case Forma::Fecha:
        return Texto_Fecha_u_Hora(valor.AsDate());
    case Forma::Hora:
        return Texto_Hora(valor.AsDate());
    case Forma::Booleano:
        return valor.AsBool() ? booleanos.verdadero : booleanos.falso;
    case Forma::Almacenado:
        return Sin_Separadores(Almacenado(valor));
    }
    return {};
}

Linea_Diskette::Linea_Diskette(std::string_view codigo, const Textos_Booleanos& booleanos)
    : texto_(std::string(codigo) + "@"), booleanos_(booleanos) {}

Linea_Diskette& Linea_Diskette::Campo(const data::Value& valor, Forma forma) {
    texto_ += Valor_en_Texto(valor, forma, booleanos_);
    texto_ += '@';
    return *this;
}

Linea_Diskette& Linea_Diskette::Agregar(std::string_view texto) {
    texto_ += texto;
    return *this;
}

std::string Mensaje_Caracter_Invalido(std::string_view tabla, std::string_view clave) {
    return "Un dato de la tabla " + std::string(tabla) + " (" + std::string(clave) +
           ") tiene un carácter que el archivo para Rentas no admite. Corríjalo y genere el "
           "diskette nuevamente. No se generó el diskette";
}

void Verificar_Caracteres(const std::string& linea, std::string_view tabla,
                          std::string_view clave) {
    if (!basic::IsRepresentableInWindows1252(linea)) {
        throw Dato_Invalido(Mensaje_Caracter_Invalido(tabla, clave));
    }
}

bool Reiniciar_Tmp_Texto(core::Program& program) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::Recordset& rs = env.rs("C_Tmp_texto");
    if (rs.IsOpen()) {
        rs.Close();
    }
    env.OpenConnection().Execute("Delete from Tmp_Texto");
    env.Execute("C_Tmp_texto");
    if (!rs.Eof()) {
        core::Cursor_Normal(program);
        program.Host().MsgBox("Error, tmp_texto debería estar vacía", forms::MsgBoxStyle::Critical);
        return false;
    }
    return true;
}

void Preparar_Lineas(core::Program& program, const std::function<void()>& preparar) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::Transaction transaccion(env.OpenConnection());
    try {
        preparar();
        transaccion.Commit();
    } catch (...) {
        data::Recordset& rs = env.rs("C_Tmp_texto");
        if (rs.IsOpen()) {
            if (rs.GetEditMode() != data::Recordset::EditMode::None) {
                rs.CancelUpdate();
            }
            rs.Close();
        }
        throw;
    }
}

// The line goes straight into the table: a recordset would keep every staged row, with all its
// fields, until the file is written.
void Agrega_Linea(core::Program& program, std::int16_t vCod, const std::string& vTexto,
                  basic::Date vFecha, basic::Date vhora) {
    program.DataEnvironment1().OpenConnection().Execute(
        "INSERT INTO Tmp_Texto (Cod, Texto, Fecha, hora) VALUES (?, ?, ?, ?)",
        {data::Value(vCod), data::Value(vTexto), data::Value(vFecha), data::Value(vhora)});
}

// Read row by row through the command's own text, keeping only the lines.
std::vector<std::string> Lineas_Preparadas(core::Program& program) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::Statement leer = env.OpenConnection().Prepare(env.Commands().Get("C_Tmp_texto").sql);
    int texto = 0;
    while (texto < leer.ColumnCount() && basic::UCase(leer.ColumnName(texto)) != "TEXTO") {
        ++texto;
    }
    std::vector<std::string> lineas;
    while (leer.Step()) {
        lineas.push_back(leer.Column(texto).AsText());
    }
    return lineas;
}

std::int64_t Suma_de_Control(const std::vector<std::string>& lineas) {
    std::int64_t suma = 0;
    for (const std::string& linea : lineas) {
        const std::string bytes = basic::ToWindows1252(linea);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto codigo = static_cast<unsigned char>(bytes[i]);
            if (codigo >= 33 && codigo <= 125) {
                suma += static_cast<std::int64_t>(i + 1) * codigo;
            }
        }
    }
    return suma;
}

std::int64_t Calcular_Nro_Control(core::Program& program) {
    return Suma_de_Control(Lineas_Preparadas(program));
}

std::int64_t Cortar_Nro_Control(std::int64_t suma, int digitos, int omitidos) {
    for (int i = 0; i < omitidos; ++i) {
        suma /= 10;
    }
    std::int64_t modulo = 1;
    for (int i = 0; i < digitos; ++i) {
        modulo *= 10;
    }
    return suma % modulo;
}

Resultado_Escritura Escribir_Archivo_Diskette(core::Program& program, const std::string& nombre,
                                              const Formato_Archivo& formato,
                                              core::Medidor_de_Espacio& medidor) {
    const std::vector<std::string> lineas = Lineas_Preparadas(program);
    Escritura escritura(program, nombre, formato, medidor);
    return escritura.Escribir(lineas);
}

void Mensaje_Diskettes_Generados(core::Program& program, int diskettes, std::string_view agregado) {
    const bool uno = diskettes == 1;
    const std::string texto = (uno ? std::string("Se generó 1 diskette. ")
                                   : "Se generaron " + std::to_string(diskettes) + " diskettes. ") +
                              std::string(agregado);
    program.Host().MsgBox(texto, forms::MsgBoxStyle::Information,
                          uno ? "Diskette generado" : "Diskettes generados");
}

bool Reintentar_Fallo(core::Program& program, const std::exception& fallo) {
    return program.Host().MsgBox(std::to_string(core::Numero_de_Error(fallo)) + " - " +
                                     fallo.what(),
                                 forms::MsgBoxStyle::RetryCancel | forms::MsgBoxStyle::Critical) ==
           forms::MsgBoxResult::Retry;
}

bool Informar_Fallo(core::Program& program, const std::exception& fallo) {
    program.Host().MsgBox(std::to_string(core::Numero_de_Error(fallo)) + " - " + fallo.what(),
                          forms::MsgBoxStyle::Critical);
    return false;
}

} // namespace diskettes
