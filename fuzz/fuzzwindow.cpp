/*
 * Stands in for the main window: it checks each text a command writes, then records it for the
 * target to compare afterwards. A text that breaks a rule stops the process before it is stored.
 * The texts given to the constructor are stored unchecked.
 */
#include "fuzzwindow.h"

#include "fuzzinput.h"

namespace velorin::fuzz {

FuzzWindow::FuzzWindow(std::string entier, std::string ordrek, std::string elem, std::string answers)
    : m_answers(std::move(answers))
{
    m_fields[Field::Entier] = std::move(entier);
    m_fields[Field::Ordrek] = std::move(ordrek);
    m_fields[Field::Elem] = std::move(elem);
}

std::string FuzzWindow::field(Field which) const
{
    // The constructor fills all three keys; at() would throw for any other.
    return m_fields.at(which);
}

void FuzzWindow::setField(Field which, const std::string& text)
{
    if (!isValidUtf8(text))
        fail("a field was given a text that is not UTF-8", text);
    m_fields[which] = text;
}

void FuzzWindow::setPane(const std::string& text)
{
    if (!isValidUtf8(text))
        fail("the pane was given a text that is not UTF-8", text);
    if (!hasOnlyCrLfBreaks(text))
        fail("the pane was given a line break other than CR LF", text);
    m_pane = text;
    ++m_paneWrites;
}

Answer FuzzWindow::show(const Message& message)
{
    if (message.text.empty() && !m_emptyBoxes)
        fail("a box with no text", message.title);
    if (!isValidUtf8(message.title) || !isValidUtf8(message.text))
        fail("a box whose title or text is not UTF-8", message.title + " / " + message.text);
    // A title may quote a field as typed; the text has lines of its own.
    if (!hasOnlyCrLfBreaks(message.text))
        fail("a box with a line break other than CR LF in its text", message.text);
    m_shown.push_back(message);
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    // Only questions use up an answer, so an Ok box between two questions does not shift the
    // index.
    const bool yes = answersYes(m_nextAnswer);
    ++m_nextAnswer;
    return yes ? Answer::Yes : Answer::No;
}

bool FuzzWindow::answersYes(std::size_t question) const
{
    // The low bit decides: "1" (0x31) is Oui, "0" (0x30) is Non.
    return question < m_answerLimit && question < m_answers.size()
        && (static_cast<unsigned char>(m_answers[question]) & 1);
}

Stamp FuzzWindow::now()
{
    ++m_seconds;
    // Adding 100 and dropping the first digit pads to two: reading 1 gives 101, then "01". Reading
    // 60 shows "00" again, while the number beside it keeps growing.
    return {"18/12/2026 10:00:" + std::to_string(m_seconds % 60 + 100).substr(1), m_seconds};
}

} // namespace velorin::fuzz
