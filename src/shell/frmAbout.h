#pragma once
#include "platform/Launch.h"
#include "runtime/Form.h"
#include <QString>
#include <cstdint>
#include <memory>

// The about box: the program's title and version, the maker's web site behind a link, and a
// button that starts the machine's system-information program. It shows over the main menu,
// which stays usable; every showing starts from a new object.
class frmAbout : public rt::FormOf<frmAbout> {
    Q_OBJECT
public:
    frmAbout();

    // The browser the link opened last; nothing until the link is clicked.
    std::shared_ptr<platform::Browser> Browser;

    // Starts the system-information program the registry names, or says that there is none.
    void StartSysInfo();
    // Reads a registry value as text into KeyVal: a string as it is (without a closing NUL), a
    // 32-bit number in decimal; other types leave KeyVal as it was. False, with KeyVal "", when
    // the key or value cannot be read. A value of no bytes raises error 5.
    bool GetKeyValue(int32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

    static constexpr int ValueBufferSize = 1024;

protected:
    QWidget* CreateWindow() override;
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command1_Click();
    void cmdOK_Click();
    void Label1_Click();
};
