#pragma once
#include "runtime/Dialogs.h"
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// Records every message and input box and answers from queues. An unqueued message box answers
// its first button (OK or Yes); an unqueued input box answers "" (Cancel).
class ScriptedDialogs : public rt::Dialogs {
public:
    struct Box {
        bool input = false;
        QString prompt;
        int style = 0;
        QString title;  // as passed: "" means the program's title
        bool masked = false;
        int answer = 0;
        QString typed;
    };

    int MsgBox(const QString& prompt, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool masked) override;

    void QueueAnswer(int result) { answers_.enqueue(result); }
    // Runs while a message box is open, before it is answered: what happens meanwhile elsewhere.
    std::function<void(const QString& prompt)> whileOpen;
    void QueueInput(const QString& typed) { inputs_.enqueue(typed); }

    QList<Box> boxes;
    QStringList Prompts() const;
    int Count() const { return boxes.size(); }
    void Clear() {
        boxes.clear();
        answers_.clear();
        inputs_.clear();
        whileOpen = nullptr;
    }

private:
    QQueue<int> answers_;
    QQueue<QString> inputs_;
};
