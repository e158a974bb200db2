/*
 * Stacks three pages in one layout and addresses them by the order in which they were added: 0
 * error, 1 progress, 2 login. A load fraction from the bus becomes a percentage in setProgress,
 * which drives the bar, the strip's own visibility and enableControls together. The login form is
 * left through proxyAuthOk or proxyAuthCancel, and both return to the page that getProxyAuth
 * remembered.
 */
#include "plugin/PelkoLoadUi.h"

#include "editor/base/LoadProgressCommand.h"
#include "editor/bus/CommandManager.h"
#include "plugin/UiText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko
{
namespace
{

const char* const kReceiverName = "PelkoLoadUi";

// A page holding one widget between two empty spacers.
QWidget* spacedPage(QWidget* parent, QWidget* content)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QWidget(page));
    layout->addWidget(content);
    layout->addWidget(new QWidget(page));
    return page;
}

} // namespace

PelkoLoadUi::PelkoLoadUi(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pages = new QStackedLayout(this);

    m_errorLabel = new QLabel(QString(), this);
    m_errorLabel->setObjectName("loadError");
    m_errorLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pages->addWidget(spacedPage(this, m_errorLabel));

    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_pages->addWidget(spacedPage(this, m_progressBar));

    auto* form = new QWidget(this);
    auto* row = new QHBoxLayout(form);
    row->addWidget(new QWidget(form));
    row->addWidget(new QLabel(uiText("pelko_proxy_user"), form));
    m_userEdit = new QLineEdit(form);
    row->addWidget(m_userEdit);
    row->addWidget(new QLabel(uiText("pelko_proxy_password"), form));
    m_passwordEdit = new QLineEdit(form);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    row->addWidget(m_passwordEdit);
    auto* ok = new QPushButton(uiText("pelko_ok"), form);
    ok->setObjectName("proxyOk");
    row->addWidget(ok);
    auto* cancel = new QPushButton(uiText("grellan_cancel"), form);
    cancel->setObjectName("proxyCancel");
    row->addWidget(cancel);
    m_pages->addWidget(spacedPage(this, form));

    connect(ok, &QPushButton::clicked, this, &PelkoLoadUi::proxyAuthOk);
    // Enter in the password field clicks the OK button, so both ways of submitting run
    // proxyAuthOk.
    connect(m_passwordEdit, &QLineEdit::returnPressed, ok, &QPushButton::click);
    connect(cancel, &QPushButton::clicked, this, &PelkoLoadUi::proxyAuthCancel);

    m_pages->setCurrentIndex(1);

    // The bus has to be current before this widget is built; with none, progress arrives only
    // through direct setProgress calls.
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
        bus->registerHandler<brandel::LoadProgressCommand>(
            kReceiverName,
            [this](float fraction)
            {
                const float percent = fraction * 100.0f;
                // The cast truncates, so 0.995 gives 99 and the strip stays visible. Negative
                // fractions and NaN fail the comparison and give 0.
                setProgress(percent > 0.0f ? static_cast<uint>(percent) : 0u);
                // Lets the bar repaint while the sender still occupies the GUI thread; other
                // waiting events run here too, inside the broadcast.
                QCoreApplication::processEvents();
            });
}

PelkoLoadUi::~PelkoLoadUi()
{
    // The handler captured this widget, so it must leave the bus before the widget is gone.
    if (brandel::CommandManager* bus = brandel::CommandManager::current())
        bus->unregisterHandler<brandel::LoadProgressCommand>(kReceiverName);
}

void PelkoLoadUi::setProgress(uint progress)
{
    // Clamped before the cast, so a value above 100, even one beyond the range of int, fills the
    // bar.
    m_progressBar->setValue(static_cast<int>(std::min(progress, 100u)));
    setVisible(progress <= 99);
    emit enableControls(progress > 99);
}

void PelkoLoadUi::setError(std::string error)
{
    m_errorLabel->setText(QString::fromStdString(error));
    m_pages->setCurrentIndex(0);
    emit enableControls(false);
}

void PelkoLoadUi::getProxyAuth()
{
    m_previousPage = m_pages->currentIndex();
    m_pages->setCurrentIndex(2);
}

void PelkoLoadUi::proxyAuthOk()
{
    // The page is restored first, so a receiver of proxyAuth that shows an error or reopens the
    // form has the last word.
    m_pages->setCurrentIndex(m_previousPage);
    emit proxyAuth(m_userEdit->text(), m_passwordEdit->text());
}

void PelkoLoadUi::proxyAuthCancel()
{
    m_pages->setCurrentIndex(m_previousPage);
    emit proxyAuthCanceled();
}

} // namespace pelko
