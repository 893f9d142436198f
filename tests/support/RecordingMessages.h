#pragma once
// Stands in for the message boxes while it lives: records every message and answers questions
// as the test says. Include only from tests that link core_app.
#include "core/app/UserMessages.h"

#include <QList>
#include <QStringList>

namespace testsupport {

struct RecordingMessages : IUserMessages {
    RecordingMessages() { SetUserMessages(this); }
    ~RecordingMessages() override { SetUserMessages(nullptr); }
    RecordingMessages(const RecordingMessages &) = delete;
    RecordingMessages &operator=(const RecordingMessages &) = delete;

    bool Show(const TUserMessage &m) override
    {
        shown << m.Text;
        captioned << m.Caption + QStringLiteral(": ") + m.Text;
        kinds << m.Kind;
        return m.Kind != TMessageKind::Question || answerYes;
    }

    QStringList shown;       // the texts, in order
    QStringList captioned;   // "caption: text"
    QList<TMessageKind> kinds;
    bool answerYes = true;   // the answer to every question
};

}   // namespace testsupport
