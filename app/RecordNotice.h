#pragma once
#include <QLabel>
#include <QTimer>

// The learning record's trouble, told on a strip at the foot of the window:
// it takes neither the focus nor a click (the child's next click reaches the
// screen under it, in the middle of a set too) and goes by itself. The
// detail for a parent is in 成长记录 (Recorder::troubleDetails).
class RecordNotice : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShownMs = 12000;

    explicit RecordNotice(QWidget* window);

    // On the program's window; held until one is shown.
    static void tell(const QString& message);
    void showMessage(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QTimer m_hide;
};
