#pragma once
// Test helpers: a private temporary folder removed at the end of the test, and a fresh
// encrypted database file in it ("Brelox.db"), optionally created from a schema text or copied
// from a prepared file (support/SchemaDatabase.h).
//
//     testsupport::TempDatabase db(R"(CREATE TABLE Parametros (...);)");
//     db.Connection().Execute("INSERT INTO ...", {...});
//     data::DataEnvironment env(catalogue);
//     env.SetDatabase(db.File(), db.Password());     // after db.CloseConnection() if the
//                                                    // test wants the environment to open it

#include "platform/data/Connection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trumane-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class TempDatabase {
public:
    static constexpr const char* kPassword = "clave-de-prueba";

    // A new database file in a new temporary folder, open, with the schema (if any) run.
    explicit TempDatabase(std::string_view schema = {}, std::string_view fileName = "Brelox.db")
        : file_(folder_.File(fileName)) {
        connection_.CreateNew(file_, kPassword);
        if (!schema.empty()) {
            connection_.ExecuteScript(schema);
        }
    }

    // An existing database file (with the same password), copied into a new temporary folder
    // and opened: the test changes its own copy only.
    struct CopyOf {
        std::filesystem::path file;
    };
    explicit TempDatabase(const CopyOf& source, std::string_view fileName = "Brelox.db")
        : file_(folder_.File(fileName)) {
        if (!std::filesystem::is_regular_file(source.file)) {
            throw std::runtime_error("the prepared database " + source.file.string() +
                                     " is missing: build the test program again");
        }
        std::filesystem::copy_file(source.file, file_);
        connection_.Open(file_, kPassword);
    }

    const TempFolder& Folder() const { return folder_; }
    const std::filesystem::path& File() const { return file_; }
    std::string Password() const { return kPassword; }
    // The connection that created the file (open until CloseConnection).
    data::Connection& Connection() { return connection_; }
    void CloseConnection() { connection_.Close(); }

private:
    TempFolder folder_;
    std::filesystem::path file_;
    data::Connection connection_;
};

// The bytes of a file as the disk holds them: a database file that no commit reached since is
// byte for byte the same.
inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
