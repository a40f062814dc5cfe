/*
 * Settings go from text to a checked result: Parse fills a Raw record from the file, Override lays
 * the environment on top, and Load turns the record into InstallationSettings, refusing an empty
 * password and choosing a diskette folder. CreateFallbackDisketteFolder acts on that result, so it
 * comes after Load and takes the same database folder. The child environment is built apart from
 * this, sharing with Load only the name of the password variable.
 */
#include "platform/basic/InstallationSettings.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace basic {
namespace {

constexpr const char* kFileName = "Trumane.ini";
constexpr const char* kPasswordVariable = "TRUMANE_DB_PASSWORD";

struct Raw {
    bool hasPassword = false, hasDiskette = false, hasSysinfo = false;
    std::string password, diskette, sysinfo;
};

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Keys match exactly, case included; when one is repeated, the last line wins.
void Take(Raw& raw, std::string_view key, std::string_view value) {
    if (key == "DB_PASSWORD") {
        raw.password = value;
        raw.hasPassword = true;
    } else if (key == "DISKETTE_DIR") {
        raw.diskette = value;
        raw.hasDiskette = true;
    } else if (key == "SYSINFO_PROGRAM") {
        raw.sysinfo = value;
        raw.hasSysinfo = true;
    }
}

// The file's lines, whatever their ending (CR LF, LF, or CR alone as old editors write it).
std::vector<std::string> Lines(const std::string& text) {
    // Blank lines are kept as empty entries, so an index plus one is the line number Parse
    // reports: "a\r\n\r\nb" gives "a", "" and "b".
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// "KEY = value" lines, "[section]" headers and comment lines (";" or "#" first). A value is
// taken whole, up to the end of its line, blanks at either end aside: a password may hold " ;".
void Parse(const std::filesystem::path& file, Raw& raw) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("No se pudo leer el archivo de configuración " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // Left in place, the mark would become part of the first key, which Take would then ignore, or
    // hide the "[" of a header and make that line an error.
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) {
        content.erase(0, 3); // the byte-order mark some editors write
    }
    const std::vector<std::string> lines = Lines(content);
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const std::string_view line = Trimmed(lines[number]);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them: "DISKETTE_DIR = a=b"
        // gives "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)).empty()) {
            throw std::runtime_error("No se pudo leer el archivo de configuración " +
                                     file.string() + " (línea " + std::to_string(number + 1) + ")");
        }
        Take(raw, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    }
}

void Override(const char* variable, bool& has, std::string& value) {
    if (const char* env = std::getenv(variable)) {
        value = env;
        has = true;
    }
}

} // namespace

std::filesystem::path DefaultDisketteFolder(const std::filesystem::path& databaseFolder) {
    for (const char* mount : {"/media/floppy", "/media/floppy0", "/mnt/floppy"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(mount, ec)) {
            return mount;
        }
    }
    return databaseFolder / "diskette";
}

InstallationSettings InstallationSettings::Load(const std::filesystem::path& databaseFolder) {
    Raw raw;
    const std::filesystem::path file = databaseFolder / kFileName;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        Parse(file, raw);
    }
    // The file has to be parsed first, since each variable that is set replaces what the file
    // gave, even with an empty text.
    Override(kPasswordVariable, raw.hasPassword, raw.password);
    Override("TRUMANE_DISKETTE_DIR", raw.hasDiskette, raw.diskette);
    Override("TRUMANE_SYSINFO_PROGRAM", raw.hasSysinfo, raw.sysinfo);

    InstallationSettings settings;
    if (raw.hasPassword) {
        // The database is always encrypted: an empty password would open (or make) a plain file.
        if (raw.password.empty()) {
            // A set variable has already replaced the file's value, so its presence tells which
            // source held the empty password.
            const std::string where =
                std::getenv(kPasswordVariable) != nullptr
                    ? std::string("La variable ") + kPasswordVariable + " está vacía"
                    : "El valor DB_PASSWORD de " + file.string() + " está vacío";
            throw std::runtime_error(where + ": la base de datos siempre lleva contraseña. "
                                             "Escriba la contraseña de la instalación o quite "
                                             "la línea para usar la de siempre.");
        }
        settings.DB_PASSWORD = raw.password;
    }
    // An empty folder counts as not given, which leaves the default in use and lets the fallback
    // folder be created.
    settings.disketteDirConfigured = raw.hasDiskette && !raw.diskette.empty();
    settings.DISKETTE_DIR = settings.disketteDirConfigured ? std::filesystem::path(raw.diskette)
                                                           : DefaultDisketteFolder(databaseFolder);
    if (raw.hasSysinfo) {
        settings.SYSINFO_PROGRAM = raw.sysinfo;
    }
    return settings;
}

void CreateFallbackDisketteFolder(const InstallationSettings& settings,
                                  const std::filesystem::path& databaseFolder) {
    const std::filesystem::path fallback = databaseFolder / "diskette";
    // Paths compare by their text, not by the folder they reach, so databaseFolder must be spelled
    // as it was for Load; "data" and "./data" would not match and nothing would be created.
    if (!settings.disketteDirConfigured && settings.DISKETTE_DIR == fallback) {
        std::error_code ignored;
        std::filesystem::create_directory(fallback, ignored);
    }
}

std::vector<std::string> ChildProgramEnvironment() {
    std::vector<std::string> variables;
    const std::string_view secret = std::string_view(kPasswordVariable);
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        // The size test keeps the look at the next character within the entry, and the "=" makes
        // the whole name match: a variable whose name merely begins with this one is passed on.
        if (variable.size() > secret.size() && variable.substr(0, secret.size()) == secret &&
            variable[secret.size()] == '=') {
            continue;
        }
        variables.emplace_back(variable);
    }
    return variables;
}

// Pointers are taken only once variables_ is complete, because a vector that grows may move its
// strings and leave earlier pointers dangling. For the same reason variables_ must not change
// afterwards, and a copied object would point into the strings of its source.
ChildEnvironment::ChildEnvironment() : variables_(ChildProgramEnvironment()) {
    for (std::string& variable : variables_) {
        pointers_.push_back(variable.data());
    }
    pointers_.push_back(nullptr);
}

} // namespace basic
