#pragma once
// The registry the about box reads: keys under a root, each holding named values with a type and
// their bytes exactly as stored, so a string's closing NUL, a 32-bit number's four bytes and an
// empty value all read as they were written.
//
// The program's own registry lives in an INI file in the user's configuration folder. It is made
// at first use: when a system-information program is found on the machine then, its path is
// recorded as "PATH" under "SOFTWARE\Microsoft\Shared Tools\MSINFO" of HKEY_LOCAL_MACHINE, where the
// about box looks for it; otherwise the file holds no keys. While no program that can be started
// is recorded, the about box has the machine searched again each time it looks.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// Root keys, as the 32-bit handles the callers pass.
constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);

enum RegistryType : uint32_t { REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

struct RegistryValue {
    uint32_t type = REG_NONE;
    QByteArray data;
    bool operator==(const RegistryValue& o) const { return type == o.type && data == o.data; }
};

// A string as the registry stores it: its bytes (UTF-8) and one closing NUL.
RegistryValue StringValue(const QString& text);
// A 32-bit number: four bytes, the lowest first.
RegistryValue DwordValue(uint32_t number);

class Registry {
public:
    // An empty registry in memory.
    Registry() = default;

    // The registry kept in the file. A missing file is made now, with the system-information
    // program found on the search path (the PATH environment when none is given). A file that
    // cannot be written leaves the registry in memory; nothing is reported.
    static std::unique_ptr<Registry> FromFile(const QString& file, const QStringList& searchPaths = {});
    // "Registry.ini" in the user's configuration folder.
    static QString DefaultFile();
    // The programs taken for system information, in the order they are looked for.
    static const QStringList& SystemInformationPrograms();

    // For the registry kept in a file: when "PATH" names no program that can be started, looks
    // for a system-information program again and records the one found. Other registries are
    // left as they are.
    void LookAgainForSystemInformation();

    // Key and value names are found without regard to case; key paths use "\".
    bool KeyExists(int32_t root, const QString& keyName) const;
    std::optional<RegistryValue> Value(int32_t root, const QString& keyName, const QString& valueName) const;
    void SetValue(int32_t root, const QString& keyName, const QString& valueName, const RegistryValue& value);

    // The file's text, and a registry read back from it. Lines that cannot be read are skipped.
    QByteArray ToText() const;
    static std::unique_ptr<Registry> FromText(const QByteArray& text);

private:
    struct Key {
        QString path;  // as first written: "HKEY_LOCAL_MACHINE\SOFTWARE\..."
        QMap<QString, std::pair<QString, RegistryValue>> values;  // by lower-case name
    };
    static QString RootName(int32_t root);
    const Key* FindKey(int32_t root, const QString& keyName) const;
    void Save() const;

    // Records the first system-information program found; false when there is none.
    bool RecordSystemInformation();

    QString file_;
    QStringList searchPaths_;  // where programs are looked for ("" for the PATH environment)
    QMap<QString, Key> keys_;  // by lower-case path
};

// The registry in use: the program's own file, made on the first call, unless another was set.
Registry& SystemRegistry();
std::unique_ptr<Registry> SetRegistry(std::unique_ptr<Registry> registry);

}  // namespace platform
