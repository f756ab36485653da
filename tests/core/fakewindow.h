/*
 * Runs window commands without a screen: a test fills the fields, answers and stamps, calls a
 * command, then reads what it showed and put in the pane. Boxes and pane texts accumulate over
 * calls until the test clears them. A box is recorded before its answer is looked up, so a
 * question that throws is still in shown.
 */
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/window.h"

// A main window for core tests: fields in a map, the pane's history, every box shown, and the
// answers to give to Yes/No questions in order (OK boxes take no answer).
class FakeWindow : public velorin::Window {
public:
    FakeWindow()
    {
        fields[velorin::Field::Ordrek] = "3";
        fields[velorin::Field::Elem] = "17";
        fields[velorin::Field::Entier] = "789";
    }

    std::string field(velorin::Field which) const override { return fields.at(which); }
    void setField(velorin::Field which, const std::string& text) override { fields[which] = text; }
    void setPane(const std::string& text) override
    {
        pane = text;
        paneHistory.push_back(text);
    }
    velorin::Answer show(const velorin::Message& message) override
    {
        shown.push_back(message);
        if (message.buttons == velorin::Buttons::Ok)
            return velorin::Answer::Ok;
        // Unless Yes is the default, a question without a prepared answer throws, so a command
        // that asks more than the test expects is stopped there.
        if (answers.empty()) {
            if (answerYesByDefault)
                return velorin::Answer::Yes;
            throw std::logic_error("unexpected question: " + message.text);
        }
        const velorin::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    velorin::Stamp now() override
    {
        if (stamps.empty())
            return {"18/12/2026 10:00:00", 0};
        velorin::Stamp stamp = stamps.front();
        // The last stamp is kept and repeated, so later calls return the same end time instead of
        // falling back to the fixed one above.
        if (stamps.size() > 1)
            stamps.pop_front();
        return stamp;
    }

    std::map<velorin::Field, std::string> fields;
    std::string pane;
    std::vector<std::string> paneHistory;
    std::vector<velorin::Message> shown;
    std::deque<velorin::Answer> answers;
    bool answerYesByDefault = false;
    std::deque<velorin::Stamp> stamps;
};
