#pragma once
// Colours in the store programs' form 0x00BBGGRR (255 is red).
#include <QColor>
#include <QPalette>
#include <QWidget>
#include <cstdint>

namespace quorlen::app {

using TColor = uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

inline QColor ParaQColor(TColor cor) {
    return QColor(static_cast<int>(cor & 0xFF), static_cast<int>((cor >> 8) & 0xFF),
                  static_cast<int>((cor >> 16) & 0xFF));
}

// The colour of a widget's own text, as a label's Font.Color.
inline void CorDoTexto(QWidget& widget, TColor cor) {
    QPalette cores = widget.palette();
    cores.setColor(QPalette::WindowText, ParaQColor(cor));
    widget.setPalette(cores);
}

}  // namespace quorlen::app
