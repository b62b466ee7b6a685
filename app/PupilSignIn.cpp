/*
 * Shows the school sign-in dialog and checks a password against the server without blocking the
 * window. Three picture taps or a typed password both lead to check, which locks the inputs and
 * starts tryLogin on a thread of its own; the result comes back to answer on the dialog's thread.
 * Success stores the password and accepts the dialog, while failure unlocks the inputs and says
 * why. Only one check runs at a time, which m_busy ensures.
 */
#include "PupilSignIn.h"
#include "record/sync/ClassList.h"

#include "ChildName.h"
#include "PictureIds.h"

#include "platform/Resources.h"
#include "record/sync/ServerConnection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QUuid>
#include <QVBoxLayout>

const QList<PasswordPicture>& passwordPictures()
{
    // Built once, on the first call; later calls return the same list, so references to its
    // entries stay good.
    static const QList<PasswordPicture> pictures = [] {
        // The art for each of the server's picture keys, in the server's order.
        const int art[] = {pics::SignInApple, pics::SignInCat, pics::SignInSun,  pics::SignInFish,  pics::SignInStar,
                           pics::SignInTree,  pics::SignInCar, pics::SignInBall, pics::SignInFlower};
        // Checks only that the counts match. The pairing below is by position, so a new or moved
        // key needs its art at the same place.
        static_assert(std::size(art) == std::size(kPasswordPictures));
        QList<PasswordPicture> list;
        for (std::size_t i = 0; i < std::size(art); ++i)
            list.append({kPasswordPictures[i].key, kPasswordPictures[i].name, art[i]});
        return list;
    }();
    return pictures;
}

namespace {
constexpr int kTaps = 3;
constexpr int kPictureButton = 84;

// Tries the login on a thread of its own; done runs on receiver's thread.
void tryLogin(const SchoolConfig& login, QObject* receiver, std::function<void(ServerProblem)> done)
{
    QPointer<QObject> target(receiver);
    // login and target are copied into the thread's function, because the caller's references may
    // be gone before it runs.
    QThread* thread = QThread::create([login, target, done = std::move(done)] {
        // A name of its own for each attempt keeps two attempts, even from different dialogs, from
        // using the same connection.
        const QString name = QStringLiteral("pebble-sign-in-") + QUuid::createUuid().toString(QUuid::Id128);
        QString error;
        // The returned object is a temporary that is gone at the end of this statement, so it no
        // longer holds the connection when closeConnection is called.
        const bool ok = openServer(login, name, 5, &error).isValid();
        closeConnection(name);
        const ServerProblem problem = ok ? ServerProblem::None : classifyError(error);
        // A receiver that is already gone gets no call. The queued call runs from the receiver's
        // event loop, so done may touch widgets, which this thread must not.
        if (QObject* still = target.data())
            QMetaObject::invokeMethod(
                still, [done, problem] { done(problem); }, Qt::QueuedConnection);
    });
    // The thread object has no parent, so it deletes itself once its function has returned.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
} // namespace

PupilSignIn::PupilSignIn(QWidget* parent, SchoolConfig config, const QString& className, const QString& pupilName,
                         QString role)
    : QDialog(parent), m_config(std::move(config)), m_role(std::move(role))
{
    setWindowTitle(QStringLiteral("登录学校账号"));
    setStyleSheet(QStringLiteral("QDialog { background: #FFF6E5; } QLabel { font-size: 18px; color: #3B2A1E; }"
                                 "QPushButton { font-size: 18px; }"
                                 "QPushButton#picture { background: white; border: 3px solid #F2B45A;"
                                 " border-radius: 14px; }"
                                 "QPushButton#picture:pressed { background: #FFE3B0; }"));
    auto* layout = new QVBoxLayout(this);
    // The dialog grows with what it says, so the pictures keep their size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* who
        = new QLabel(QStringLiteral("我是 %1 的 %2").arg(childname::forMenu(className), childname::forMenu(pupilName)));
    who->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    layout->addWidget(who);
    layout->addWidget(new QLabel(QStringLiteral("按顺序点你的三张图片：")));
    auto* grid = new QGridLayout;
    for (int i = 0; i < passwordPictures().size(); ++i) {
        const PasswordPicture& picture = passwordPictures()[i];
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("picture"));
        button->setFixedSize(kPictureButton, kPictureButton);
        button->setIcon(QIcon(QPixmap::fromImage(pebble::loadAlphaPng(picture.pictureId))));
        button->setIconSize(QSize(kPictureButton - 20, kPictureButton - 20));
        button->setAccessibleName(QString::fromUtf8(picture.name));
        button->setToolTip(QString::fromUtf8(picture.name));
        // The index is captured by value, and tapPicture looks it up in the same list this loop
        // walks.
        connect(button, &QPushButton::clicked, this, [this, i] { tapPicture(i); });
        // Three to a row: picture 5 goes to row 1, column 2, counting from 0.
        grid->addWidget(button, i / 3, i % 3);
        m_pictures.append(button);
    }
    layout->addLayout(grid);
    m_taken = new QLabel;
    layout->addWidget(m_taken);
    layout->addWidget(new QLabel(QStringLiteral("或者输入登录单上的密码：")));
    auto* typedRow = new QHBoxLayout;
    m_typed = new QLineEdit;
    m_typed->setEchoMode(QLineEdit::Password);
    m_typed->setMaxLength(200);
    m_typed->setStyleSheet(QStringLiteral("font-size: 18px;"));
    m_ok = new QPushButton(QStringLiteral("登录"));
    // Pressing Enter in the password field then logs in.
    m_ok->setDefault(true);
    typedRow->addWidget(m_typed, 1);
    typedRow->addWidget(m_ok);
    layout->addLayout(typedRow);
    connect(m_ok, &QPushButton::clicked, this, [this] { submitTyped(m_typed->text()); });
    m_message = new QLabel;
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #C62828;"));
    layout->addWidget(m_message);
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignRight);
}

QString PupilSignIn::message() const { return m_message->text(); }

void PupilSignIn::tapPicture(int index)
{
    // The busy test keeps a tap from starting a second check while one is still running.
    if (m_busy || index < 0 || index >= passwordPictures().size())
        return;
    m_taps.append(QString::fromLatin1(passwordPictures()[index].key));
    m_taken->setText(QString(m_taps.size(), QChar(0x25CF))); // a dot for each picture tapped
    if (m_taps.size() == kTaps) {
        // The keys are joined in tap order, so taps on keys a, b and c give "a-b-c", and another
        // order is another password. The taps are cleared before the check so that the next
        // attempt starts from none; the dots stay until the answer comes.
        const QString password = m_taps.join(QLatin1Char('-'));
        m_taps.clear();
        check(password, true);
    }
}

void PupilSignIn::submitTyped(const QString& password)
{
    if (m_busy || password.isEmpty())
        return;
    check(password, false);
}

// pictures does not affect the check itself; it is passed on so that answer can word a wrong
// password to fit the way it was entered.
void PupilSignIn::check(const QString& password, bool pictures)
{
    setBusy(true);
    m_message->setStyleSheet(QStringLiteral("color: #3B2A1E;"));
    m_message->setText(QStringLiteral("正在检查…"));
    // The dialog is the receiver, so an answer that arrives after it has been destroyed is dropped
    // and the captured this is not used.
    tryLogin(asLogin(m_config, m_role, password), this,
             [this, password, pictures](ServerProblem problem) { answer(problem, password, pictures); });
}

void PupilSignIn::answer(ServerProblem problem, const QString& password, bool pictures)
{
    setBusy(false);
    m_taken->clear();
    if (problem == ServerProblem::None) {
        // Set before checked is emitted and the dialog closes, so whoever reacts to either finds
        // the password in place.
        m_accepted = password;
        emit checked(true);
        accept();
        return;
    }
    m_message->setStyleSheet(QStringLiteral("color: #C62828;"));
    // Only a wrong password gets the hint about pictures or the login sheet. Other problems, such
    // as a failed connection, use their own text, since entering the password again would not be
    // the cure.
    m_message->setText(problem != ServerProblem::WrongPassword ? problemText(problem)
                           : pictures ? QStringLiteral("图片不对，请再按顺序点一次你的三张图片。")
                                      : QStringLiteral("密码不对，请看看登录单，再输入一次。"));
    m_typed->clear();
    emit checked(false);
}

// The cancel button is left out on purpose of this lock: it stays usable while the server is slow
// to answer.
void PupilSignIn::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton* button : m_pictures)
        button->setEnabled(!busy);
    m_typed->setEnabled(!busy);
    m_ok->setEnabled(!busy);
}
