#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace rt {

// A screen. The object lives from its first use to the end of the run (or, for a self-releasing
// screen, until it unloads); its window and controls exist only while it is loaded.
//   Show()   loads it if needed (builds the window, runs Form_Load), shows it, and Form_Activate
//            runs whenever its window becomes the active form window.
//   Unload() runs Form_Unload, closes and deletes the window, keeps the fields; a self-releasing
//            screen then runs Form_Terminate and drops the object, so the next use starts empty.
//            The window leaves the screen at once; the object is deleted only after it.
//   Prepare() builds the window ahead of its first use, hidden, placed and ready to map, without
//            loading the form: no Form_Load or Form_Activate runs. The next Load takes that window.
class Form : public QObject {
    Q_OBJECT
public:
    // Maximized screens fill the screen; a fixed one has a title bar but cannot be resized.
    enum class WindowStyle { Normal, Maximized, MaximizedFixed, MaximizedFrameless };

    ~Form() override;

    void Show();
    void Load();
    void Unload();
    void Prepare();

    bool IsLoaded() const { return !window_.isNull(); }
    QWidget* Window() const { return window_.data(); }
    const QString& Name() const { return name_; }

    // Each load gets a new number; a handler that waited checks it before touching controls,
    // because the form may have been unloaded (or unloaded and loaded again) inside the wait.
    int LoadGeneration() const { return generation_; }
    bool StillLoaded(int generation) const { return IsLoaded() && generation == generation_; }

    // A control by its name; nullptr when the form is not loaded or has no such control.
    template <class T = QWidget>
    T* Control(const QString& name) const {
        return window_ ? window_->findChild<T*>(name) : nullptr;
    }

    // Runs an event handler. The end of the program raised inside it stops here, so it never
    // crosses the event loop.
    static void Run(const std::function<void()>& handler);

    // Connects a button's click to a handler through Run.
    void OnClick(QAbstractButton* button, std::function<void()> handler);

    // Ends the run for all forms: runs Form_Terminate on every form object still alive and
    // deletes them (used when the program ends normally, and between tests).
    static void DestroyAll();
    // The form whose window is the active form window, if any.
    static Form* ActiveForm();
    // Every loaded form.
    static QList<Form*> LoadedForms();

    // Called when the last visible form has unloaded; by default the application quits.
    static void SetLastFormClosedHandler(std::function<void()> handler);

signals:
    // The window and its controls are gone (controls that are not widgets let go here).
    void Unloaded();

protected:
    Form(const QString& name, WindowStyle style, bool selfReleasing);

    // Builds the window and its controls, laid out for the design screen.
    virtual QWidget* CreateWindow() = 0;
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    virtual void Form_Terminate() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildWindow();
    // Gives a window that is not yet shown the place its style asks for.
    void Place(QWidget* w) const;
    // A window of fixed size that the window manager has framed: frame and all on the screen.
    void FitFrameOnScreen(QWidget* w) const;
    void CheckActivation();
    void ReleaseObject();
    virtual void DropInstance() = 0;

    QString name_;
    WindowStyle style_;
    bool selfReleasing_;
    QPointer<QWidget> window_;
    QPointer<QWidget> prepared_;  // built by Prepare, not yet loaded
    QList<QPointer<QWidget>> retired_;  // unloaded windows not yet deleted
    int generation_ = 0;
    bool unloading_ = false;
    bool terminated_ = false;
};

// One object per screen class, created on first use, like the default instance of a form.
template <class T>
class FormOf : public Form {
public:
    static T& Instance() {
        if (!instance_) instance_ = new T();
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }

protected:
    using Form::Form;
    ~FormOf() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    void DropInstance() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static inline T* instance_ = nullptr;
};

}  // namespace rt
