#pragma once
// The updater's one window. Loading it runs the start checks: the caption takes the version, a
// program started from the diskette folder (the installation's DISKETTE_DIR, which stands for
// drive A:) is refused, and the database "Brelox.db" of the working folder is opened with the
// installation's password (never created). "Iniciar" then adds the fee tables and fee type 19 in
// one transaction and ends the program; on a failure it shows "<number>: <description>" and the
// window stays open with the button disabled.
//
//     updater::Form1 form(host, {programFolder, workFolder}, settings);
//     host.Guard([&] { form.Show(); });      // the start checks may end the program

#include "platform/basic/InstallationSettings.h"
#include "platform/data/Connection.h"
#include "platform/forms/Forms.h"
#include "updater/FeeTables.h"

#include <filesystem>
#include <string>

namespace updater {

inline constexpr const char* kProgramTitle = "Actualizador";
inline constexpr const char* kDatabaseFileName = "Brelox.db";
inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;

struct Folders {
    std::filesystem::path program; // the folder of the executable
    std::filesystem::path work;    // the current folder, where the database is
};

// Whether a program folder lies in the diskette folder (the folder itself or one inside it).
bool IsOnDiskette(const std::filesystem::path& programFolder,
                  const std::filesystem::path& disketteFolder);

class Form1 : public forms::Form {
public:
    Form1(forms::Host& host, Folders folders, basic::InstallationSettings settings);

    forms::Label Label1{*this, "Label1"};
    forms::CommandButton Cmd_Iniciar{*this, "Cmd_Iniciar"};

    // Called after each fee table is created, inside the update's transaction (a failure thrown
    // here undoes the update as any other would).
    TableCreated AfterTable;

    // The database opened by the start checks; closed when the window goes away.
    data::Connection& Database() { return database_; }
    std::filesystem::path DatabaseFile() const { return folders_.work / kDatabaseFileName; }

protected:
    void Form_Load() override;

private:
    void Cmd_Iniciar_Click();
    void RefuseDiskette();
    void OpenDatabase();
    [[noreturn]] void StopStarting(const std::string& message, forms::MsgBoxStyle style);
    std::string NotFoundMessage() const;

    Folders folders_;
    basic::InstallationSettings settings_;
    data::Connection database_;
};

} // namespace updater
