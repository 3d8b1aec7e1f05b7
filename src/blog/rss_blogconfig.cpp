/*
 * Lets the user edit the blog's name, owner and email address in a modal dialog. The constructor
 * makes sure the blog database exists and reads the stored information record; if that fails it
 * shows the error and marks the dialog unusable, so exec returns Rejected without ever opening it.
 * Button1 writes the fields back under the id that was read, and closes the dialog only when that
 * change succeeds. Button2 cancels.
 */
#include "blog/rss_blogconfig.h"

#include "blog/blogdatabase.h"
#include "blog/bloginformation.h"
#include "platform/prompts.h"
#include "ui_rss_blogconfig.h"

namespace tidewell::blog {

using platform::PromptButtons;
using platform::Prompts;
using platform::PromptType;

Tfrm_blogconfig::Tfrm_blogconfig(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tfrm_blogconfig>()) {
    m_ui->setupUi(this);
    if (parent) {
        // Places the dialog 30 pixels right of and 50 pixels below the parent's top-level window,
        // not the parent widget itself.
        move(parent->window()->pos() + QPoint(30, 50));
    }
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tfrm_blogconfig::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Gathers both steps into one Result, so the constructor has a single outcome to handle.
    const auto read = []() -> platform::Result<BlogInformation> {
        TW_TRY(BlogDatabase::ensureExists());
        return BlogInformationRecord::read();
    };
    const auto information = read();
    if (information) {
        m_id = information->id;
        m_ui->blogname->setText(information->name);
        m_ui->blogowner->setText(information->owner);
        m_ui->emailaddress->setText(information->email);
        return;
    }
    // exec checks this flag, so the dialog never opens after the error has been shown.
    m_unusable = true;
    Prompts::current().message(PromptType::Error, windowTitle(), information.error(), PromptButtons::Ok);
}

Tfrm_blogconfig::~Tfrm_blogconfig() = default;

// An unusable dialog answers as if Cancel had been pressed, without showing.
int Tfrm_blogconfig::exec() {
    if (m_unusable) {
        return Rejected;
    }
    return QDialog::exec();
}

void Tfrm_blogconfig::Button1Click() {
    BlogInformation information;
    // The id is the one read in the constructor, so the change applies to that record.
    information.id = m_id;
    information.name = m_ui->blogname->text();
    information.owner = m_ui->blogowner->text();
    information.email = m_ui->emailaddress->text();
    if (const platform::Status changed = BlogInformationRecord::change(information); !changed) {
        // The dialog stays open with what was typed.
        Prompts::current().message(PromptType::Error, windowTitle(), changed.error(), PromptButtons::Ok);
        return;
    }
    accept();
}

void Tfrm_blogconfig::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        // Re-applies the translated texts when the application language changes.
        m_ui->retranslateUi(this);
    }
    QDialog::changeEvent(event);
}

} // namespace tidewell::blog
