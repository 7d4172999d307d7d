#pragma once

// A random pupil at the real main window: long seeded sequences of clicks, keys, typing,
// pasting, clock ticks and reference windows, with a shadow model of the quiz rules that
// is compared with the window after every event. Shared by the random-use test and the
// soak tool.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace random_use {

// What a run went through, summed over sequences; shows that the generator reaches
// every corner of the quiz.
struct Coverage {
    long long events = 0;
    long long sequences = 0;
    long long buttonPresses = 0;
    long long keyPresses = 0;  // Space or Enter on a focused button
    long long focusMoves = 0;  // TAB and Shift+TAB
    long long typedTexts = 0;
    long long pastedTexts = 0;
    long long longTexts = 0;  // pasted texts of 100 000 characters
    long long ticks = 0;
    long long notStartedMessages = 0;
    long long uncheckedMessages = 0;
    long long emptyAnswerMessages = 0;
    long long correctAnswers = 0;
    long long wrongAnswers = 0;
    long long draftVerdictsRight = 0;
    long long draftVerdictsWrong = 0;
    long long lastQuestionsReached = 0;
    long long gradeScreens = 0;
    long long programEnds = 0;
    long long referenceOpens = 0;
    long long referenceCloses = 0;

    void add(const Coverage& other);
    QString describe() const;
};

struct SequenceOutcome {
    QString fault;       // empty when every rule held after every event
    QStringList recent;  // the last events before the fault, oldest first
    QString order;       // the question order the window drew, for reading a fault
    Coverage coverage;
};

// Drops the offscreen platform's notices that it cannot raise windows or pass on size
// hints, which every reference window and message box brings, and passes every other
// message on to the handler installed before.
void quietenOffscreenNotices();

// Runs one sequence of `eventCount` events on a fresh main window, generated from `seed`,
// and stops at the first broken rule. The sequence also stops early when the pupil
// ends the program with Exit. `trace`, when set, is told every event as it happens.
// Needs a QApplication.
SequenceOutcome runSequence(std::uint64_t seed, int eventCount, const std::function<void(const QString&)>& trace = {});

}  // namespace random_use
