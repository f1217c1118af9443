// Save picture... and Copy: the picture with the view's texts as a PNG file or on the clipboard.
#include "frameview/FrameView.h"

#include "data/savefile.h"
#include "frameview/FrameExposure.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>

namespace skyframe {

// Joins the texts that go with the picture, one to a line: pictureImage draws them below it and
// copyPicture puts them on the clipboard. Parts are added without asking whether they hold
// anything, since the empty ones are dropped before the join.
QString FrameView::planText() const
{
    QStringList lines;
    // The credit belongs to the photo, so it is left out when no photo is loaded.
    if (!m_deepSky.picture.photo.isNull())
        lines << m_deepSky.credit;
    lines << m_texts.lines();
    const auto when = m_sky->when();
    // where() decides between the two wordings, while the words of the place come from
    // keptPlace(), the last text the Place box accepted.
    const QString at = m_sky->where() ? QStringLiteral(", at ") + m_sky->keptPlace()
                                      : QStringLiteral(", from the Earth's centre");
    lines << (when ? QStringLiteral("When: ")
                      + localTimeWithOffset(when->jd, when->utcOffsetMinutes) + at
                   : QStringLiteral("When: no time"));
    // Tonight's lines as the view shows them; the boxes' captions are no lines of their own.
    for (const QLabel *line : m_sky->findChildren<QLabel *>()) {
        // Visibility is asked relative to m_sky, so a line counts as shown even while the view
        // itself is hidden. A label with a buddy is a box's caption.
        if (!line->buddy() && line->isVisibleTo(m_sky))
            lines << line->text();
    }
    lines << QStringLiteral(
                 "Camera angle %1\u00b0 (the sensor's long side from north through east)")
                 .arg(m_cameraAngle->value());
    lines << m_deepSky.match << m_deepSky.sizeNote << m_deepSky.bestAngle
          << m_deepSky.allPanelCentres() << m_deepSky.panelCoordinatesJ2000()
          << m_deepSky.allPanelCoordinates() << m_deepSky.night;
    lines << m_exposure->lines();
    // A null and an empty QString compare equal, so this drops both kinds.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

QImage FrameView::pictureImage() const
{
    const QSize size = m_picture->size();
    const QString text = planText();
    const QFontMetrics metrics(m_summary->font());
    // Leaves 8 pixels free at each side, matching the offset of 8 at which the text is drawn.
    const int textWidth = size.width() - 16;
    // Measured with the same font, width and wrap flag as drawText uses below, or the drawn text
    // could need more lines than the image has room for. The height of 1 << 20 only keeps the
    // measuring rectangle from limiting the text.
    const QRect textArea
        = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, text);
    const int height = size.height() + textArea.height() + 16;
    // The image has the screen's density: a picture 600 wide at ratio 2 becomes 1200 pixels wide.
    // With the ratio set on the image, the painter still works in the view's own units, so nothing
    // below is scaled by hand.
    const qreal ratio = devicePixelRatioF();
    QImage image(QSize(size.width(), height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(pictureColour::sky());
    image.setText(QStringLiteral("Title"), windowTitle());
    image.setText(QStringLiteral("Description"), text);
    image.setText(QStringLiteral("Software"), QStringLiteral("Skyframe"));
    QPainter painter(&image);
    m_picture->paintInto(painter, QRectF(QPointF(0, 0), size));
    painter.setPen(Qt::white);
    painter.setFont(m_summary->font());
    painter.drawText(QRect(8, size.height() + 8, textWidth, textArea.height()), Qt::TextWordWrap,
                     text);
    return image;
}

// Gives the reason for a failure, or no value when the file is saved. The PNG is encoded in memory
// first, so a failed encoding leaves any file at the path untouched.
std::optional<QString> FrameView::savePicture(const QString &path) const
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(pictureImage()))
        return writer.errorString();
    return saveWholeFile(path, png);
}

void FrameView::copyPicture()
{
    // Has to come before pictureImage and planText, which are const and take the view as it
    // stands.
    decodeChosenPhotoNow();
    // Has no parent and is not deleted here: the clipboard takes ownership in setMimeData.
    auto *copied = new QMimeData;
    copied->setImageData(pictureImage());
    // The panels' table after a blank line, for a mount's or a planetarium program's import.
    const QString table = m_deepSky.panelTable();
    copied->setText(planText() + (table.isEmpty() ? QString() : QStringLiteral("\n\n") + table));
    QApplication::clipboard()->setMimeData(copied);
    m_copied->setText(QStringLiteral("Copied"));
    // Starting a running timer begins its interval anew, so a second Copy extends the time.
    m_copiedShown->start();
}

QString FrameView::pictureFolder()
{
    // Qt names the pictures folder also when it does not exist; a dialog would then start in the
    // working folder, among the data files.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void FrameView::choosePictureFile()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save picture"),
        QDir(pictureFolder()).filePath(QStringLiteral("skyframe-frame.png")),
        QStringLiteral("PNG images (*.png)"));
    // An empty path means the dialog was cancelled. The photo is decoded only after this, so
    // cancelling costs no decoding.
    if (path.isEmpty())
        return;
    decodeChosenPhotoNow();
    if (const auto reason = savePicture(path))
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The picture could not be saved as %1: %2.")
                                 .arg(QDir::toNativeSeparators(path), *reason));
}

} // namespace skyframe
