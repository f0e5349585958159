/*
 * Stores registry keys and typed values in memory and reads and writes them as an INI-like text
 * file. Keys live in a map by lower-case full path, and each key maps lower-case value names to
 * the name as written plus its value. FromFile either parses an existing file through FromText, or
 * starts empty, records the first system-information program found and saves through ToText. One
 * process-wide instance is created lazily by SystemRegistry and can be swapped with SetRegistry.
 */
#include "platform/Registry.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// The key under HKEY_LOCAL_MACHINE where the path of the system-information program is kept as
// "PATH".
const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

// Written at the top of every file; FromText skips these lines because they start with ";".
const char* const kHeader =
    "; Glimmerword's registry: the values the program reads as it would read the system registry.\r\n"
    "; A value is \"text\" (a string, stored with its closing NUL), dword:<8 hex digits> (a 32-bit\r\n"
    "; number), or hex(<type>):<its bytes in hex, separated by commas> (any type, any size).\r\n";

// Backslashes are doubled before quotes are escaped, so the backslashes added for quotes are not
// doubled again. For example, a"b\c becomes "a\"b\\c".
QString Quote(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A quoted text at the start of `line`; the rest of the line after the closing quote in *rest.
std::optional<QString> Unquote(const QString& line, QString* rest) {
    // A backslash takes the next character as it is. Without a closing quote the result is none,
    // so the line is skipped.
    if (!line.startsWith(QLatin1Char('"'))) return std::nullopt;
    QString out;
    for (int i = 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            out += line.at(++i);
        } else if (c == QLatin1Char('"')) {
            *rest = line.mid(i + 1);
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

// A string value that the quoted form keeps exactly: valid UTF-8, one closing NUL, none inside.
bool IsPlainString(const RegistryValue& v) {
    // Only a value that survives a UTF-8 round trip with exactly one trailing NUL is written as
    // quoted text; any other string goes out in hex form, so its bytes are kept unchanged.
    if (v.type != REG_SZ || !v.data.endsWith('\0')) return false;
    const QByteArray text = v.data.left(v.data.size() - 1);
    return !text.contains('\0') && QString::fromUtf8(text).toUtf8() == text;
}

QString FormatValue(const RegistryValue& v) {
    if (IsPlainString(v)) return Quote(QString::fromUtf8(v.data.left(v.data.size() - 1)));
    if (v.type == REG_DWORD && v.data.size() == 4) {
        uint32_t n = 0;
        // The bytes are read from the last to the first because the number is stored lowest byte
        // first. The bytes 78 56 34 12 give 0x12345678, written as "dword:12345678".
        for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<uint8_t>(v.data.at(i));
        return QStringLiteral("dword:%1").arg(n, 8, 16, QLatin1Char('0'));
    }
    QStringList bytes;
    // Each byte is written as two lower-case hex digits. A REG_BINARY value with the bytes 1 and
    // 0xAB is written as "hex(3):01,ab", and an empty value as "hex(3):".
    for (char b : v.data) bytes << QStringLiteral("%1").arg(static_cast<uint8_t>(b), 2, 16, QLatin1Char('0'));
    return QStringLiteral("hex(%1):").arg(v.type) + bytes.join(QLatin1Char(','));
}

// Reverses FormatValue. A quoted string gets its closing NUL back from StringValue. "dword:" takes
// up to 32 bits of hex with or without leading zeros. "hex(" takes a decimal type and a
// comma-separated list of bytes, each at most 0xFF. Any other form gives none.
std::optional<RegistryValue> ParseValue(const QString& text) {
    QString rest;
    if (const auto s = Unquote(text, &rest)) {
        // Anything other than spaces after the closing quote rejects the value.
        if (!rest.trimmed().isEmpty()) return std::nullopt;
        return StringValue(*s);
    }
    if (text.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        const uint32_t n = text.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        return DwordValue(n);
    }
    if (text.startsWith(QLatin1String("hex("))) {
        const int close = text.indexOf(QLatin1String("):"));
        bool ok = false;
        const uint32_t type = text.mid(4, close - 4).toUInt(&ok);
        if (close < 0 || !ok) return std::nullopt;
        RegistryValue v{type, {}};
        const QString bytes = text.mid(close + 2).trimmed();
        if (bytes.isEmpty()) return v;
        for (const QString& b : bytes.split(QLatin1Char(','))) {
            const uint n = b.trimmed().toUInt(&ok, 16);
            if (!ok || n > 0xFF) return std::nullopt;
            v.data.append(static_cast<char>(n));
        }
        return v;
    }
    return std::nullopt;
}

// A function-local static, so the holder exists before its first use.
std::unique_ptr<Registry>& Holder() {
    static std::unique_ptr<Registry> registry;
    return registry;
}

}  // namespace

RegistryValue StringValue(const QString& text) { return RegistryValue{REG_SZ, text.toUtf8() + QByteArray(1, '\0')}; }

RegistryValue DwordValue(uint32_t number) {
    QByteArray data;
    // Stores the lowest byte first, which matches how FormatValue reads it back.
    for (int i = 0; i < 4; ++i) data.append(static_cast<char>((number >> (8 * i)) & 0xFF));
    return RegistryValue{REG_DWORD, data};
}

// RecordSystemInformation takes the first entry found in this order.
const QStringList& Registry::SystemInformationPrograms() {
    // Programs that tell about the machine first, then the desktops' system monitors.
    static const QStringList programs = {
        QStringLiteral("hardinfo2"),
        QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"),
        QStringLiteral("gnome-system-monitor"),
        QStringLiteral("plasma-systemmonitor"),
        QStringLiteral("ksysguard"),
        QStringLiteral("mate-system-monitor"),
        QStringLiteral("xfce4-taskmanager"),
    };
    return programs;
}

QString Registry::DefaultFile() {
    // When Qt reports no writable configuration location, a folder under the home directory is
    // used.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config/Glimmerword");
    return folder + QStringLiteral("/Registry.ini");
}

// An existing file is only read, and its recorded program is not checked here. Only a missing file
// is filled in and written at once.
std::unique_ptr<Registry> Registry::FromFile(const QString& file, const QStringList& searchPaths) {
    std::unique_ptr<Registry> reg;
    if (QFileInfo(file).isFile()) {
        try {
            reg = FromText(rt::ReadAllBytes(file));
        } catch (const rt::RuntimeError&) {
            reg = std::make_unique<Registry>();  // unreadable: an empty registry, the file left alone
        }
        reg->file_ = file;
        reg->searchPaths_ = searchPaths;
        return reg;
    }
    reg = std::make_unique<Registry>();
    reg->file_ = file;
    reg->searchPaths_ = searchPaths;
    reg->RecordSystemInformation();
    reg->Save();
    return reg;
}

bool Registry::RecordSystemInformation() {
    for (const QString& program : SystemInformationPrograms()) {
        // With an empty list, QStandardPaths::findExecutable searches the PATH environment.
        const QString path = QStandardPaths::findExecutable(program, searchPaths_);
        if (path.isEmpty()) continue;
        SetValue(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH"), StringValue(path));
        return true;
    }
    return false;
}

void Registry::LookAgainForSystemInformation() {
    // A registry with no file, such as one from FromText or the default constructor, is never
    // changed here.
    if (file_.isEmpty()) return;
    const std::optional<RegistryValue> recorded = Value(HKEY_LOCAL_MACHINE, kSysInfoKey, QStringLiteral("PATH"));
    if (recorded && recorded->type == REG_SZ) {
        // The stored string ends with its NUL, which is removed before the text is used as a path.
        const QFileInfo program(QString::fromUtf8(recorded->data).remove(QChar(0)));
        if (program.isFile() && program.isExecutable()) return;
    }
    // The file is written only when a program is found; otherwise it stays as it was.
    if (RecordSystemInformation()) Save();
}

// Only HKEY_LOCAL_MACHINE has a name. For any other root, KeyExists is false, Value is none and
// SetValue does nothing.
QString Registry::RootName(int32_t root) {
    return root == HKEY_LOCAL_MACHINE ? QStringLiteral("HKEY_LOCAL_MACHINE") : QString();
}

const Registry::Key* Registry::FindKey(int32_t root, const QString& keyName) const {
    const QString rootName = RootName(root);
    if (rootName.isEmpty()) return nullptr;
    const auto it = keys_.find((rootName + QLatin1Char('\\') + keyName).toLower());
    return it == keys_.end() ? nullptr : &it.value();
}

bool Registry::KeyExists(int32_t root, const QString& keyName) const {
    const QString rootName = RootName(root);
    if (rootName.isEmpty()) return false;
    // An empty key name stands for the root itself, which always exists.
    if (keyName.isEmpty()) return true;
    // A key exists when it holds values or has subkeys.
    const QString path = (rootName + QLatin1Char('\\') + keyName).toLower();
    // Each key is scanned. The prefix must end in a backslash, so "software" matches "software\x"
    // but not "softwarex".
    for (auto it = keys_.begin(); it != keys_.end(); ++it)
        if (it.key() == path || it.key().startsWith(path + QLatin1Char('\\'))) return true;
    return false;
}

std::optional<RegistryValue> Registry::Value(int32_t root, const QString& keyName, const QString& valueName) const {
    const Key* key = FindKey(root, keyName);
    if (!key) return std::nullopt;
    const auto it = key->values.find(valueName.toLower());
    if (it == key->values.end()) return std::nullopt;
    return it->second;
}

void Registry::SetValue(int32_t root, const QString& keyName, const QString& valueName, const RegistryValue& value) {
    const QString rootName = RootName(root);
    if (rootName.isEmpty()) return;
    const QString path = rootName + QLatin1Char('\\') + keyName;
    // The key path keeps the spelling from its first write, while the value entry takes the latest
    // name spelling and value.
    Key& key = keys_[path.toLower()];
    if (key.path.isEmpty()) key.path = path;
    key.values[valueName.toLower()] = {valueName, value};
}

QByteArray Registry::ToText() const {
    QString out = QString::fromLatin1(kHeader);
    // QMap iterates in order of the lower-case paths and names, so the file comes out sorted. An
    // empty value name is written as "@".
    for (const Key& key : keys_) {
        out += QStringLiteral("\r\n[") + key.path + QStringLiteral("]\r\n");
        for (const auto& [name, value] : key.values)
            out += (name.isEmpty() ? QStringLiteral("@") : Quote(name)) + QLatin1Char('=') + FormatValue(value) +
                   QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

std::unique_ptr<Registry> Registry::FromText(const QByteArray& text) {
    auto reg = std::make_unique<Registry>();
    Key* key = nullptr;
    // Splitting on LF and trimming also removes the CR of CRLF lines.
    for (const QString& raw : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString path = line.mid(1, line.size() - 2);
            // A repeated section reuses the same key; a later value with the same name replaces
            // the earlier one.
            key = &reg->keys_[path.toLower()];
            if (key->path.isEmpty()) key->path = path;
            continue;
        }
        // Value lines before the first section have no key and are dropped.
        if (!key) continue;
        QString name, rest;
        if (line.startsWith(QLatin1Char('@'))) {
            rest = line.mid(1);
        } else if (const auto quoted = Unquote(line, &rest)) {
            name = *quoted;
        } else {
            continue;
        }
        // "=" must follow the name directly, so "@ =" or a space after the closing quote makes the
        // line be skipped.
        if (!rest.startsWith(QLatin1Char('='))) continue;
        if (const auto value = ParseValue(rest.mid(1).trimmed())) key->values[name.toLower()] = {name, *value};
    }
    return reg;
}

void Registry::Save() const {
    if (file_.isEmpty()) return;
    try {
        // Creates the folder first, since on a first run the configuration folder may not exist
        // yet.
        QDir().mkpath(QFileInfo(file_).absolutePath());
        rt::WriteWholeFile(file_, ToText());
    } catch (const rt::RuntimeError&) {
        // A configuration folder that cannot be written: the registry stays in memory.
    }
}

Registry& SystemRegistry() {
    std::unique_ptr<Registry>& r = Holder();
    // The first call reads or creates the default file.
    if (!r) r = Registry::FromFile(Registry::DefaultFile());
    return *r;
}

std::unique_ptr<Registry> SetRegistry(std::unique_ptr<Registry> registry) {
    // Returns the registry that was in use, which may be null. Setting null makes the next
    // SystemRegistry call load the default file again.
    std::swap(Holder(), registry);
    return registry;
}

}  // namespace platform
