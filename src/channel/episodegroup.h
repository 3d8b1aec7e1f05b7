#pragma once

#include "channel/episodefields.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tidewell::channel {

// The "Episode" group of an item tab: the item's media (a local file chosen with Browse..., which fills
// its length, type and duration and makes its public address from the channel's media base address;
// or a public address typed and checked with a HEAD request), the channel's media base address, the
// episode and season numbers, the episode type, explicit, the episode's artwork and its transcript and
// chapters addresses. It edits values only: the window writes fields() into the item and records the
// media base address when mediaBaseEdited() says it changed.
class EpisodeGroup final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EpisodeGroup)

public:
    explicit EpisodeGroup(QWidget *parent = nullptr);

    // The group shown, or hidden behind its toggle button (which the window places among its commands).
    // It shows itself for an item with episode values and, once, for a channel with a media base address.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    QToolButton *toggleButton() const { return m_toggle; }

    // Shows an item's values (the media file box emptied).
    void setFields(const EpisodeFields &fields);
    EpisodeFields fields() const;
    void clear();

    // The channel's media base address as shown; setting it sends no signal.
    void setMediaBase(const QString &address);
    QString mediaBase() const;

    // Browse...: asks for a local media file and fills the media boxes from it. Check: asks the server
    // about the public address and fills length and type. Failures are shown in an error box.
    void browseMedia();
    void checkAddress();

Q_SIGNALS:
    // The user changed the media base address box and left it (or pressed Enter).
    void mediaBaseEdited(const QString &address);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void useMediaFile(const QString &path);
    void baseEditingFinished();

    QToolButton *m_toggle = nullptr;
    bool m_expanded = false;
    bool m_openedForBase = false;
    QLineEdit *m_mediaFile;
    QPushButton *m_mediaBrowse;
    QLineEdit *m_mediaAddress;
    QPushButton *m_mediaCheck;
    QLineEdit *m_mediaBase;
    QLineEdit *m_mediaLength;
    QLineEdit *m_mediaType;
    QLineEdit *m_mediaDuration;
    QLineEdit *m_episodeNumber;
    QLineEdit *m_seasonNumber;
    QComboBox *m_episodeType;
    QComboBox *m_explicitContent;
    QLineEdit *m_episodeImage;
    QLineEdit *m_transcriptAddress;
    QLineEdit *m_chaptersAddress;
    QList<QLabel *> m_labels;
    // The values last shown by setFields: a transcript or chapters type that came with the item is kept
    // while its address stays.
    EpisodeFields m_shown;
    QString m_shownBase;
};

} // namespace tidewell::channel
