#pragma once
// The data environment: one connection (Connection1) and one recordset per named command of
// the catalogue, reached by the command's name. The connection opens on the first command
// executed, with the database file and password set beforehand.
//
//     env.Command("C_Registro").Execute();            // or env.Execute("C_Registro")
//     data::Recordset& rs = env.rs("C_Registro");
//     env.Command("C_DDJJ_Detalle_Viejo").Execute(semana, desde, rectificativa);

#include "platform/basic/Date.h"
#include "platform/data/Catalogue.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace data {

class DataEnvironment;

// A command of the environment, by name.
class CommandRef {
public:
    // Runs the command with its parameters in the catalogue's order, converted to their
    // declared types; its recordset must be closed (error 3705 otherwise).
    Recordset& Execute(const std::vector<Value>& params);
    template <class... Args>
    requires(std::is_constructible_v<Value, Args>&&...) Recordset& Execute(Args&&... args) {
        return Execute(std::vector<Value>{Value(std::forward<Args>(args))...});
    }
    // The same with the parameters by name (without ":").
    Recordset& ExecuteNamed(const std::vector<std::pair<std::string, Value>>& params);
    Recordset& rs();
    const CommandDef& Definition() const { return def_; }

private:
    friend class DataEnvironment;
    CommandRef(DataEnvironment& env, const CommandDef& def) : env_(env), def_(def) {}
    DataEnvironment& env_;
    const CommandDef& def_;
};

class DataEnvironment {
public:
    explicit DataEnvironment(Catalogue catalogue = {});
    ~DataEnvironment();
    DataEnvironment(const DataEnvironment&) = delete;
    DataEnvironment& operator=(const DataEnvironment&) = delete;

    // The database file and password that Connection1 opens on the first command.
    void SetDatabase(const std::filesystem::path& file, std::string password);
    // Today's date for the commands that use it (the program's guarded clock).
    void SetToday(std::function<basic::Date()> today) { today_ = std::move(today); }
    // What every opening of Connection1 does before anything else runs on it (the program makes
    // its work tables there). A failure closes the connection again and is passed on.
    void SetPrepareConnection(std::function<void(Connection&)> prepare) {
        prepare_ = std::move(prepare);
    }

    Connection& Connection1() { return connection_; }
    // Opens Connection1 when it is closed.
    Connection& OpenConnection();

    const Catalogue& Commands() const { return catalogue_; }
    // An unknown name is error 3265.
    CommandRef Command(std::string_view name);
    Recordset& rs(std::string_view commandName);
    Recordset& Execute(std::string_view commandName, const std::vector<Value>& params = {});

    // Checks every command against the database (opening it); one line per failure.
    std::vector<std::string> CheckCatalogue();
    // Closes every open recordset (also done when Connection1 closes).
    void CloseRecordsets();

private:
    friend class CommandRef;
    friend class RecordsetWatch;
    Recordset& RecordsetOf(const CommandDef& def);
    Recordset& Run(const CommandDef& def, std::vector<std::pair<std::string, Value>> named);

    Catalogue catalogue_;
    Connection connection_;
    std::function<basic::Date()> today_;
    std::function<void(Connection&)> prepare_;
    std::map<std::string, std::unique_ptr<Recordset>> recordsets_; // by command name
    int closeListener_ = 0;
};

// The recordsets of the environment that an operation touched (ran again, read, or wrote
// through), against how they stood when the watch began. Once the operation's transaction is
// rolled back they may show rows that are no longer there: RestoreAfterRollback brings each of
// them back to what the database holds, and leaves every other recordset as it is (a grid of a
// form beneath keeps its rows).
class RecordsetWatch {
public:
    explicit RecordsetWatch(DataEnvironment& environment);
    RecordsetWatch(const RecordsetWatch&) = delete;
    RecordsetWatch& operator=(const RecordsetWatch&) = delete;

    // The names of the commands whose recordsets were touched, in name order.
    std::vector<std::string> Touched() const;
    // A touched recordset that was open before the operation is read again (closed should that
    // fail); one opened by the operation is closed. An edit in progress is cancelled first.
    void RestoreAfterRollback();

private:
    struct Before {
        bool open = false;
        std::uint64_t revision = 0;
    };
    bool WasTouched(const std::string& name, const Recordset& recordset) const;

    DataEnvironment& environment_;
    std::map<std::string, Before, std::less<>> before_;
};

} // namespace data
