#pragma once

#include <QFrame>
#include <QString>

class QPaintEvent;

namespace veska::host {

// A panel that shows its caption centred over its area, in its own font and text colour.
class CaptionPanel : public QFrame {
    Q_OBJECT

  public:
    explicit CaptionPanel(QWidget* parent);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
};

}  // namespace veska::host
