#include "platform/basic/InstallationSettings.h"

#include <ini.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace basic {
namespace {

constexpr const char* kFileName = "Trumane.ini";

struct Raw {
    bool hasPassword = false, hasDiskette = false, hasSysinfo = false;
    std::string password, diskette, sysinfo;
};

int OnEntry(void* user, const char* /*section*/, const char* name, const char* value) {
    auto& raw = *static_cast<Raw*>(user);
    const std::string_view key(name);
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
    return 1;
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
        const int line = ini_parse(file.c_str(), OnEntry, &raw);
        if (line != 0) {
            throw std::runtime_error("No se pudo leer el archivo de configuración " +
                                     file.string() +
                                     (line > 0 ? " (línea " + std::to_string(line) + ")" : ""));
        }
    }
    Override("TRUMANE_DB_PASSWORD", raw.hasPassword, raw.password);
    Override("TRUMANE_DISKETTE_DIR", raw.hasDiskette, raw.diskette);
    Override("TRUMANE_SYSINFO_PROGRAM", raw.hasSysinfo, raw.sysinfo);

    InstallationSettings settings;
    if (raw.hasPassword) {
        settings.DB_PASSWORD = raw.password;
    }
    settings.DISKETTE_DIR = raw.hasDiskette && !raw.diskette.empty()
                                ? std::filesystem::path(raw.diskette)
                                : DefaultDisketteFolder(databaseFolder);
    if (raw.hasSysinfo) {
        settings.SYSINFO_PROGRAM = raw.sysinfo;
    }
    return settings;
}

} // namespace basic
