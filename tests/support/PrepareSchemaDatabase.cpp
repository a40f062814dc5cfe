// Makes the database file with the whole schema that the test fixtures copy for each test
// (support/SchemaDatabase.h). The build runs it again whenever the schema or the data layer
// changes. Usage: prepare_schema_database FILE
//
// The file is written beside FILE first and renamed at the end, so an interrupted run never
// leaves a half-made database for the tests.

#include "support/SchemaDatabase.h"
#include "support/TempDatabase.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: prepare_schema_database FILE\n";
        return 2;
    }
    const std::filesystem::path file = argv[1];
    std::filesystem::path partial = file;
    partial += ".partial";
    try {
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path());
        }
        std::filesystem::remove(partial);
        data::Connection connection;
        connection.CreateNew(partial, testsupport::TempDatabase::kPassword);
        testsupport::CreateSchema(connection);
        connection.Close();
        std::filesystem::rename(partial, file);
    } catch (const std::exception& error) {
        std::cerr << "prepare_schema_database: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
