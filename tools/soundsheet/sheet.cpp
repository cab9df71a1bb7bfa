/*
 * Draws each sound into an image surface of its own and later tiles those surfaces into one PNG.
 * Add does the drawing at once: the spectrogram goes straight into the pixels from windowed FFTs,
 * then cairo draws the label and the waveform in the bands above it. The finished surfaces wait in
 * cells_, so Save needs no samples and only lays them out in the order they were added.
 */
#include "sheet.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pibbet::sound {
namespace {

constexpr int kCellW = 300, kLabelH = 30, kWaveH = 48, kSpecH = 112;
constexpr int kCellH = kLabelH + kWaveH + kSpecH;
constexpr double kTopHz = 22050;
constexpr int kFft = 1024;

// Black through purple, red and yellow to white as the level climbs from -100 dB to 0 dB.
void HeatColour(double db, unsigned char rgb[3]) {
    // For example, -50 dB gives x = 0.5 and the colour 255, 0, 76. Levels outside the range clamp
    // to black or white.
    double x = std::clamp((db + 100) / 100, 0.0, 1.0);
    double r = std::clamp(x * 2.2, 0.0, 1.0);
    double g = std::clamp(x * 2.2 - 1.1, 0.0, 1.0);
    double b = x < 0.35 ? x / 0.35 * 0.6
                        : std::max(0.0, 0.6 - (x - 0.35) * 2) + std::max(0.0, x - 0.85) * 6;
    rgb[0] = (unsigned char)(255 * r);
    rgb[1] = (unsigned char)(255 * g);
    rgb[2] = (unsigned char)(255 * std::clamp(b, 0.0, 1.0));
}

// Runs one FFT per pixel column, centred on that column's moment, with zeros where the window
// hangs over either end of the sound. It divides by e.rate, so the rate must be above zero.
// Writing the bytes directly needs the flush before and the mark_dirty after, or cairo may work
// from stale contents.
void DrawSpectrogram(cairo_surface_t* cell, const SheetEntry& e) {
    cairo_surface_flush(cell);
    unsigned char* data = cairo_image_surface_get_data(cell);
    int stride = cairo_image_surface_get_stride(cell);
    double* in = fftw_alloc_real(kFft);
    fftw_complex* out = fftw_alloc_complex(kFft / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(kFft, in, out, FFTW_ESTIMATE);
    double windowSum = 0;
    // The Hann weights add up to 512. A full-scale sine in the middle of a bin has magnitude 256,
    // so best * 2 / windowSum makes it 1, which is 0 dB.
    for (int i = 0; i < kFft; ++i) windowSum += 0.5 - 0.5 * std::cos(2 * M_PI * i / kFft);
    const double n = double(e.samples.size());
    for (int x = 0; x < kCellW; ++x) {
        long centre = long((x + 0.5) / kCellW * n);
        for (int i = 0; i < kFft; ++i) {
            long at = centre - kFft / 2 + i;
            double s = at >= 0 && at < long(n) ? e.samples[size_t(at)] : 0;
            in[i] = s * (0.5 - 0.5 * std::cos(2 * M_PI * i / kFft));
        }
        fftw_execute(plan);
        for (int y = 0; y < kSpecH; ++y) {
            double hz = (kSpecH - 1 - y + 0.5) / kSpecH * kTopHz;
            unsigned char rgb[3] = {0, 0, 0};
            double bin = hz / e.rate * kFft;
            // Rows at or above half the sample rate stay black: a 22050 Hz file leaves the upper
            // 56 of the 112 rows empty.
            if (hz < e.rate / 2.0) {
                // The loudest bin under this row's band of frequencies.
                int lo = int(bin), hi = std::max(lo, int(bin + kTopHz / kSpecH / e.rate * kFft));
                double best = 0;
                // At 44100 Hz a row spans about 4.6 bins, so the bottom row takes bins 2 to 6. The
                // top row would reach 514, and the cap stops it at 512, the last value in out.
                for (int k = lo; k <= std::min(hi, kFft / 2); ++k) {
                    best = std::max(best, std::hypot(out[k][0], out[k][1]));
                }
                // The floor of 1e-9 keeps silence away from log10(0); it comes to -180 dB, which
                // is black.
                HeatColour(20 * std::log10(std::max(1e-9, best * 2 / windowSum)), rgb);
            }
            unsigned char* px = data + (kLabelH + kWaveH + y) * stride + x * 4;
            // ARGB32 pixels are native-endian words, so on a little-endian machine the bytes run
            // blue, green, red, alpha.
            px[0] = rgb[2];
            px[1] = rgb[1];
            px[2] = rgb[0];
            px[3] = 255;
        }
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
    cairo_surface_mark_dirty(cell);
}

void DrawWave(cairo_t* cr, const SheetEntry& e) {
    cairo_set_source_rgb(cr, 0.08, 0.1, 0.12);
    cairo_rectangle(cr, 0, kLabelH, kCellW, kWaveH);
    cairo_fill(cr);
    const double mid = kLabelH + kWaveH / 2.0, half = kWaveH / 2.0 - 1;
    const size_t n = e.samples.size();
    cairo_set_source_rgb(cr, 0.45, 0.9, 0.55);
    cairo_set_line_width(cr, 1);
    for (int x = 0; x < kCellW; ++x) {
        // Each column covers samples a to b - 1, at least one even when the sound has fewer
        // samples than the cell has pixels. The min with n below keeps an empty sound from being
        // read.
        size_t a = size_t(double(x) / kCellW * n),
               b = std::max(a + 1, size_t(double(x + 1) / kCellW * n));
        float lo = 0, hi = 0;
        for (size_t i = a; i < std::min(b, n); ++i) {
            lo = std::min(lo, e.samples[i]);
            hi = std::max(hi, e.samples[i]);
        }
        cairo_move_to(cr, x + 0.5, mid - hi * half);
        // The extra half pixel leaves a thin line where the sound is silent and lo equals hi.
        cairo_line_to(cr, x + 0.5, mid - lo * half + 0.5);
    }
    cairo_stroke(cr);
}

void DrawLabel(cairo_t* cr, const SheetEntry& e) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, kCellW, kLabelH);
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 10);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 3, 12);
    std::string title = e.name + (e.kind.empty() ? "" : "  (" + e.kind + ")");
    cairo_show_text(cr, title.c_str());
    char line[160];
    std::snprintf(line, sizeof line, "%d Hz  %.2f s  peak %.1f dB  rms %.1f dB  %.1f LUFS", e.rate,
                  e.levels.seconds, Decibels(e.levels.peak), Decibels(e.levels.rms),
                  e.levels.loudness);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    // Red when the sound is off its kind's loudness.
    bool off = !e.kind.empty() && std::abs(e.levels.loudness - e.target) > kLoudnessTolerance;
    cairo_set_source_rgb(cr, off ? 0.8 : 0.2, 0.2, 0.2);
    cairo_move_to(cr, 3, 25);
    cairo_show_text(cr, line);
}

}  // namespace

SoundSheet::~SoundSheet() {
    for (cairo_surface_t* c : cells_) cairo_surface_destroy(c);
}

void SoundSheet::Add(const SheetEntry& entry) {
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCellW, kCellH);
    // This comes before the cairo context exists because it writes the pixels itself. With no
    // samples the area stays transparent, and the sheet's grey shows through.
    if (entry.rate > 0 && !entry.samples.empty()) DrawSpectrogram(cell, entry);
    cairo_t* cr = cairo_create(cell);
    DrawLabel(cr, entry);
    DrawWave(cr, entry);
    // The old files' ceiling, for comparison.
    double y = kLabelH + kWaveH + kSpecH * (1 - 11025 / kTopHz);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, 6, y + 0.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cells_.push_back(cell);
}

bool SoundSheet::Save(const std::string& path) const {
    // Up to six cells to a row, with the row count rounded up: 8 sounds make 2 rows and a sheet of
    // 1824 by 388 pixels. The max calls keep the division and the image size above zero when there
    // are no cells.
    const int n = int(cells_.size()), columns = std::max(1, std::min(n, 6));
    const int rows = (n + columns - 1) / columns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * (kCellW + 4),
                                                        std::max(1, rows * (kCellH + 4)));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
    cairo_paint(cr);
    for (int i = 0; i < n; ++i) {
        cairo_set_source_surface(cr, cells_[i], (i % columns) * (kCellW + 4) + 2,
                                 (i / columns) * (kCellH + 4) + 2);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace pibbet::sound
