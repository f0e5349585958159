/*
 * Answers message and input boxes from their queues and records each one as a Box in boxes.
 */
#include "ScriptedDialogs.h"

int ScriptedDialogs::MsgBox(const QString& prompt, int style, const QString& title) {
    Box b;
    b.prompt = prompt;
    b.style = style;
    b.title = title;
    // whileOpen runs before the answer is taken and before this box is appended, so it does not
    // see it in boxes.
    if (whileOpen) whileOpen(prompt);
    if (!answers_.isEmpty()) {
        b.answer = answers_.dequeue();
    } else {
        // The low three bits of style pick the button set, and the unqueued answer is that set's
        // first button.
        switch (style & 0x7) {
        case rt::vbYesNo:
        case rt::vbYesNoCancel: b.answer = rt::vbYes; break;
        case rt::vbAbortRetryIgnore: b.answer = rt::vbAbort; break;
        case rt::vbRetryCancel: b.answer = rt::vbRetry; break;
        default: b.answer = rt::vbOK; break;
        }
    }
    boxes.append(b);
    return b.answer;
}

// The default text is ignored: an unqueued box returns "" whatever default it had.
QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title, const QString&, bool masked) {
    Box b;
    b.input = true;
    b.prompt = prompt;
    b.title = title;
    b.masked = masked;
    b.typed = inputs_.isEmpty() ? QString() : inputs_.dequeue();
    boxes.append(b);
    return b.typed;
}

QStringList ScriptedDialogs::Prompts() const {
    QStringList out;
    for (const Box& b : boxes) out << b.prompt;
    return out;
}
