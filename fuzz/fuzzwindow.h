#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/window.h"

namespace velorin::fuzz {

// A main window for fuzz targets: the three fields, the pane, every box shown, a clock that
// moves one second per reading, and the answers to the questions taken from the input. Every
// text a command writes must be valid UTF-8, and the texts of the pane and of the boxes break
// their lines with CR LF only; anything else stops the run.
class FuzzWindow : public Window {
public:
    // answers: one byte per question, an odd byte for Oui; once they run out, Non, so that
    // every search ends at its first question.
    FuzzWindow(std::string entier, std::string ordrek, std::string elem, std::string answers);

    std::string field(Field which) const override;
    void setField(Field which, const std::string& text) override;
    void setPane(const std::string& text) override;
    Answer show(const Message& message) override;
    Stamp now() override;

    // Only the first `count` questions take their answer from the input; every later one gets
    // Non. Targets whose searches would run long on a run of Oui bound them with this.
    void limitAnswers(std::size_t count) { m_answerLimit = count; }
    // Boxes with an empty text are a fault, except for the commands that show a data file or a
    // table row as they are, which may be empty.
    void allowEmptyBoxes() { m_emptyBoxes = true; }
    // The answer that the question of this index (0 for the first) receives.
    bool answersYes(std::size_t question) const;

    const std::vector<Message>& shown() const { return m_shown; }
    const std::string& pane() const { return m_pane; }
    int paneWrites() const { return m_paneWrites; }

private:
    std::map<Field, std::string> m_fields;
    std::string m_answers;
    std::size_t m_nextAnswer = 0;
    bool m_emptyBoxes = false;
    std::size_t m_answerLimit = static_cast<std::size_t>(-1);
    std::vector<Message> m_shown;
    std::string m_pane;
    int m_paneWrites = 0;
    std::int64_t m_seconds = 0;
};

} // namespace velorin::fuzz
