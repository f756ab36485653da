#pragma once

#include <QLineEdit>
#include <QList>
#include <QPixmap>

// An input field of the main window: a QLineEdit that paints a text far longer than it can show
// from a picture of its last paint, as long as nothing that it shows has changed. A line edit
// lays its whole text out at every paint, which for a text of millions of characters takes
// a good part of a second, and every message box repaints the window beneath it. The picture is
// the line edit's own paint, made into a pixmap instead of the widget: the field looks exactly
// as a QLineEdit. A field with the focus paints as a QLineEdit does: its cursor blinks.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);

    // Texts up to this many characters are painted as a QLineEdit paints them: they lay out in
    // well under a millisecond, and no field shows more than about 250 characters of them.
    static constexpr qsizetype kPictureLength = 20000;

protected:
    void paintEvent(QPaintEvent* event) override;
    // While the line edit paints a picture, its painter paints into the picture.
    QPaintDevice* redirected(QPoint* offset) const override;

private:
    // What the picture shows; a paint with another state paints the picture again.
    struct State {
        quint64 revision = 0;
        QSize size;
        int cursor = 0, selectionStart = 0, selectionLength = 0;
        bool enabled = false, active = false, readOnly = false;
        qint64 palette = 0;
        QString font;
        qreal pixelRatio = 0;
        bool operator==(const State&) const = default;
    };
    State state() const;

    // The pictures of the last two states painted: a box that comes and goes makes the window
    // inactive and active again, and a field looks the same in both only in some styles.
    struct Picture {
        State state;
        QPixmap pixmap;
    };
    QList<Picture> m_pictures;
    quint64 m_revision = 0; // counts the changes of the text
    QPixmap* m_target = nullptr; // the picture being painted
};
