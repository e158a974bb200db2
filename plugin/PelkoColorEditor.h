#pragma once
// A small window of its own to tune the colours of the 3D view: background, the abutment of one
// tooth and the two casts, each a row of red, green and blue spin boxes (0 to 255) and a colour
// dialog button. Every change goes at once to the main scene manager. One per process, made by the
// main window on first use; GUI thread only.

#include <QColor>
#include <QWidget>

#include <map>
#include <string>

class QLayout;
class QSpinBox;

namespace pelko
{

class PelkoColorEditor : public QWidget
{
    Q_OBJECT

public:
    // Rows "Color.Background", "AbutmentView" (of the tooth), "UpperCastView", "LowerCastView".
    explicit PelkoColorEditor(int tooth);
    ~PelkoColorEditor() override;

    // One row; its spin boxes and button carry the key as object name.
    void addColorRow(QLayout* layout, std::string label, std::string key, QColor color);
    // Sends the row's colour to the main scene and renders.
    void applyColor(std::string key);

public slots:
    // The row is the sender's object name.
    void setRed(int r);
    void setGreen(int g);
    void setBlue(int b);
    void pickColor();
    void colorPicked(QColor color);

private:
    int m_toothNumber = 0;
    std::map<std::string, QColor> m_colors;
    std::map<std::string, QSpinBox*> m_redSpinBoxes;
    std::map<std::string, QSpinBox*> m_greenSpinBoxes;
    std::map<std::string, QSpinBox*> m_blueSpinBoxes;
};

} // namespace pelko
