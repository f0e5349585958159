// Renders the fireworks film: a night sky over a hill with a castle, rockets that rise with
// sparkling trails, bursts of coloured sparks (round, ring, heart, star, smiley, willow, palm,
// glitter) that fall and fade, several at once, and a finale; with the whoosh and whistle of the
// rockets, their bangs and the crackle of the glitter. Everything comes from one fixed seed, so
// the same program makes the same film. The frames and the sound go to ffmpeg, which encodes
// MPEG-1 video with MPEG audio.
//
//   gw-fireworks OUT.mpg
#include "Scenery.h"
#include "Sound.h"
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using namespace fireworks;

// Channels run from 0 to 255 but are kept as doubles, so mixing loses nothing. Nothing clamps
// them, so callers have to stay in range.
struct Rgb {
    double r, g, b;
};
// Straight-line blend: t = 0 gives a and t = 1 gives b. For example, Mix(kRed, white, 0.25) gives
// {255, 116.25, 108.75}.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

const Rgb kRed{255, 70, 60}, kOrange{255, 150, 40}, kGold{255, 205, 90}, kGreen{90, 255, 120}, kBlue{90, 150, 255},
    kPurple{200, 100, 255}, kPink{255, 110, 210}, kCyan{90, 240, 255}, kSilver{235, 240, 255}, kYellow{255, 245, 110};
// Ten entries; the finale picks both colours of each of its rockets from here.
const Rgb kPalette[] = {kRed, kOrange, kGold, kGreen, kBlue, kPurple, kPink, kCyan, kSilver, kYellow};

// Only Ring, Heart, Star, Smiley and Palm have a pattern of their own. TwoTone is sent to Pattern
// as Peony, and the rest fall to Pattern's round default.
enum class Shape { Peony, Ring, Heart, Star, Smiley, Willow, Palm, Glitter, TwoTone, Chrysanthemum };

// One rocket of the show: when and where it rises, where it bursts and how the burst looks.
struct Launch {
    double time;     // seconds
    double x;        // launch x at the ground
    // Pixel coordinates with y growing downward, so a smaller by means a higher burst.
    double bx, by;   // where it bursts
    // Burst sets this to -1 once the rocket has burst, which makes Step skip it from then on.
    double flight;   // seconds from launch to burst
    Shape shape;
    Rgb colour, colour2;
    // Scales the spark count and speed, the bang's loudness, the flash's strength and the smoke's
    // size.
    double size;     // 1 is a normal burst
    bool whistle;
};

// One glowing particle. A negative age hides it until the age reaches zero; a done spark is
// dropped at the end of the step.
struct Spark {
    double x, y, vx, vy;
    // The spark ends when age reaches life.
    double age = 0, life;
    // The drawn colour moves from colour toward fadeTo as the spark ages.
    Rgb colour, fadeTo;
    double radius;
    // Each step multiplies the velocity by exp(-drag * dt).
    double drag;
    // Slow sparks are painted into the slow_ layer, which keeps 80% a frame instead of 35%.
    bool slow;       // leaves a long trail
    bool trail;      // sheds small sparks as it flies
    bool glitter;    // bursts into white flashes near its end
    // Past 60% of its life, a flickering spark is dimmed to a fifth on about half of its draws.
    bool flicker;
    bool done = false;
};

// A small spark of a trail or a pop: no trail, glitter or flicker of its own.
Spark Ember(double x, double y, double vx, double vy, double life, Rgb colour, Rgb fadeTo, double radius, double drag,
            bool slow) {
    // age and done keep their defaults, so the ember starts visible and alive.
    Spark s;
    s.x = x;
    s.y = y;
    s.vx = vx;
    s.vy = vy;
    s.life = life;
    s.colour = colour;
    s.fadeTo = fadeTo;
    s.radius = radius;
    s.drag = drag;
    s.slow = slow;
    s.trail = s.glitter = s.flicker = false;
    return s;
}

// A short coloured glow over the sky where a shell burst. Frame shows it for 0.5 s after t0.
struct Flash {
    double x, y, t0, strength;
    Rgb colour;
};

// A puff that drifts in a straight line from (x, y) at (vx, vy) per second from t0, growing as it
// ages.
struct Smoke {
    double x, y, vx, vy, t0, radius;
};

// ---- Picture -------------------------------------------------------------------------------

// A round glow with a bright centre, drawn once per colour and size.
class Sprites {
public:
    // radius is turned into half-pixel steps clamped to 2..40. For example, 1.3 gives lround(2.6)
    // = 3, a core of 1.5 px in a 9 x 9 image.
    const QImage& Get(Rgb c, double radius) {
        const int r = std::clamp(static_cast<int>(std::lround(radius * 2)), 2, 40);
        // Each channel is cut to 32 levels, so colours within the same step of 8 share one sprite.
        // The channels sit in 6-bit slots above the 8-bit size, so keys cannot overlap.
        const uint32_t key = (static_cast<uint32_t>(c.r) / 8) << 20 | (static_cast<uint32_t>(c.g) / 8) << 14 |
                             (static_cast<uint32_t>(c.b) / 8) << 8 | static_cast<uint32_t>(r);
        auto it = cache_.find(key);
        if (it != cache_.end()) return *it;
        const double rr = r / 2.0;
        // The halo reaches three core radii. The "| 1" makes the side odd, so the centre falls on
        // the middle pixel; 2.2 gives ceil(12) | 1 = 13.
        const int size = static_cast<int>(std::ceil(rr * 6)) | 1;
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(size / 2.0, size / 2.0);
        QRadialGradient halo(centre, size / 2.0);
        // The halo falls from alpha 190 at the centre to 70 at 30% and to nothing at the rim.
        halo.setColorAt(0.0, QColor(c.r, c.g, c.b, 190));
        halo.setColorAt(0.3, QColor(c.r, c.g, c.b, 70));
        halo.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, size / 2.0, size / 2.0);
        // The core is the colour taken a quarter of the way to white, drawn solid over the halo.
        const Rgb core = Mix(c, {255, 255, 255}, 0.25);
        p.setBrush(QColor(core.r, core.g, core.b));
        p.drawEllipse(centre, rr, rr);
        p.end();
        // insert returns an iterator to the stored copy, so the caller gets the cached image and
        // not the local one.
        return *cache_.insert(key, img);
    }

private:
    QHash<uint32_t, QImage> cache_;
};

// ---- The show ------------------------------------------------------------------------------

QVector<Launch> Programme(Rng& rng) {
    // Every launch draws from rng in a fixed order, so adding or moving a launch changes every
    // random value drawn after it, in the scenery of no later run but in all the sound and sparks.
    QVector<Launch> out;
    // bx and by are given on the show's own layout. For example, bx = 320 becomes a burst at 70 +
    // 288 = 358, plus or minus 8, and the launch point lands within 40 px of it.
    const auto add = [&](double t, double bx, double by, Shape s, Rgb c, Rgb c2, double size, bool whistle) {
        Launch l;
        l.time = t;
        // The characters watch from the left of the picture: the show leans to the right.
        l.bx = 70 + bx * 0.9 + rng.Range(-8, 8);
        l.by = by + rng.Range(-8, 8);
        l.x = l.bx + rng.Range(-40, 40);
        l.flight = rng.Range(1.0, 1.3);
        l.shape = s;
        l.colour = c;
        l.colour2 = c2;
        l.size = size;
        l.whistle = whistle;
        out.append(l);
    };
    // Times are in seconds from the start of the film and rise down the list, though Step does not
    // need them sorted.
    add(0.2, 320, 150, Shape::Peony, kRed, kGold, 1.0, true);
    add(1.3, 170, 175, Shape::Willow, kGold, kOrange, 1.0, false);
    add(1.5, 470, 140, Shape::Peony, kBlue, kCyan, 1.0, false);
    add(2.7, 330, 120, Shape::Ring, kGreen, kGreen, 1.0, true);
    add(3.0, 200, 190, Shape::Glitter, kSilver, kSilver, 0.9, false);
    add(3.6, 230, 150, Shape::Heart, kPink, kPink, 1.0, false);
    add(4.0, 460, 170, Shape::Chrysanthemum, kPurple, kPurple, 1.0, false);
    add(4.8, 320, 105, Shape::Palm, kGold, kOrange, 1.1, true);
    add(5.6, 150, 130, Shape::TwoTone, kCyan, kRed, 1.0, false);
    add(5.9, 480, 120, Shape::Star, kYellow, kYellow, 1.0, false);
    add(6.8, 200, 185, Shape::Peony, kRed, kRed, 0.7, false);
    add(7.0, 320, 160, Shape::Peony, kGreen, kGreen, 0.7, false);
    add(7.2, 440, 185, Shape::Peony, kBlue, kBlue, 0.7, false);
    add(8.0, 320, 135, Shape::Smiley, kYellow, kOrange, 1.15, true);
    add(8.3, 130, 200, Shape::Glitter, kGold, kGold, 0.8, false);
    add(8.5, 520, 200, Shape::Glitter, kSilver, kSilver, 0.8, false);
    add(9.2, 250, 110, Shape::Willow, kGold, kOrange, 1.2, false);
    add(9.4, 420, 125, Shape::Chrysanthemum, kPink, kPurple, 1.0, false);
    add(10.2, 470, 150, Shape::Heart, kRed, kRed, 1.0, true);
    add(10.4, 170, 150, Shape::Ring, kBlue, kCyan, 1.0, false);
    // The finale: one rocket after another, then everything at once.
    const Shape mixed[] = {Shape::Peony, Shape::Chrysanthemum, Shape::TwoTone, Shape::Ring, Shape::Glitter,
                           Shape::Peony, Shape::Palm, Shape::Star};
    // Fourteen rockets 0.15 s apart, from 11.0 s to 12.95 s. Those with i = 0, 4, 8 and 12
    // whistle.
    for (int i = 0; i < 14; ++i) {
        const Rgb c = kPalette[rng.Below(10)];
        const Rgb c2 = kPalette[rng.Below(10)];
        const double size = rng.Range(0.7, 1.0);
        const Shape shape = mixed[rng.Below(8)];
        const double y = rng.Range(100, 220);
        const double x = rng.Range(90, 550);
        add(11.0 + i * 0.15, x, y, shape, c, c2, size, i % 4 == 0);
    }
    // Six bursts in 0.3 s close the show; the bigger sizes make them louder, fuller and smokier.
    add(13.1, 320, 120, Shape::Willow, kGold, kOrange, 1.6, true);
    add(13.15, 150, 140, Shape::Peony, kRed, kPink, 1.2, false);
    add(13.2, 490, 140, Shape::Peony, kGreen, kCyan, 1.2, false);
    add(13.25, 240, 95, Shape::Glitter, kSilver, kSilver, 1.3, false);
    add(13.3, 410, 95, Shape::Star, kPurple, kPurple, 1.1, false);
    add(13.4, 320, 170, Shape::Glitter, kGold, kGold, 1.4, false);
    return out;
}

// Direction and speed of spark i of n for a shape, as a velocity.
QVector<QPointF> Pattern(Rng& rng, Shape shape, int n, double speed) {
    // One velocity per spark. Most shapes give n of them, but Smiley's three parts can add up to
    // fewer than n.
    QVector<QPointF> v;
    const auto sphere = [&](double s) {
        // A point on a sphere seen from the side: dense at the rim, like a real shell.
        const double z = rng.Range(-1, 1);
        const double a = rng.Range(0, 2 * kPi);
        const double r = std::sqrt(1 - z * z);
        v.append(QPointF(r * std::cos(a), r * std::sin(a)) * s * rng.Range(0.9, 1.05));
    };
    switch (shape) {
    // A circle squashed to tilt of its height, then turned by turn, looks like a ring seen at an
    // angle.
    case Shape::Ring: {
        const double tilt = rng.Range(0.35, 0.8);
        const double turn = rng.Range(0, kPi);
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kPi * i / n;
            const QPointF p(std::cos(a), std::sin(a) * tilt);
            v.append(QPointF(p.x() * std::cos(turn) - p.y() * std::sin(turn),
                             p.x() * std::sin(turn) + p.y() * std::cos(turn)) *
                     speed);
        }
        break;
    }
    // The heart curve: x reaches ±16 at the sides. y is negated because screen y grows downward,
    // so t = 0 gives -5 (the top dip) and t = π gives 17 (the point at the bottom).
    case Shape::Heart:
        for (int i = 0; i < n; ++i) {
            const double t = 2 * kPi * i / n;
            const double x = 16 * std::pow(std::sin(t), 3);
            const double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
            // Dividing by 16 makes the widest lobe fly at about speed.
            v.append(QPointF(x, y) * (speed / 16.0));
        }
        break;
    // Ten corners alternate between the tips (radius 1) and the inner corners (0.42), starting
    // straight up and stepping π/5. corner(10) lands on corner(0), so the outline closes.
    case Shape::Star:
        for (int i = 0; i < n; ++i) {
            // Along the outline of a five-pointed star.
            const double u = 10.0 * i / n;
            // k is the corner a spark leaves from and f how far it is toward the next one. For
            // example, with n = 110, i = 11 gives u = 1.0, which is exactly inner corner 1.
            const int k = static_cast<int>(u);
            const double f = u - k;
            const auto corner = [](int j) {
                const double a = -kPi / 2 + j * kPi / 5;
                const double r = j % 2 == 0 ? 1.0 : 0.42;
                return QPointF(std::cos(a) * r, std::sin(a) * r);
            };
            v.append((corner(k) * (1 - f) + corner(k + 1) * f) * speed);
        }
        break;
    // Sixty percent of the sparks make the face, thirty percent the mouth and the rest the eyes.
    // With n = 126 that is 75, 37 and 14.
    case Shape::Smiley: {
        const int face = n * 6 / 10;
        for (int i = 0; i < face; ++i) {
            const double a = 2 * kPi * i / face;
            v.append(QPointF(std::cos(a), std::sin(a)) * speed);
        }
        const int smile = n * 3 / 10;
        for (int i = 0; i < smile; ++i) {
            // The mouth spans 0.15π to 0.85π, where sin is positive, so it curves below the centre
            // on screen.
            const double a = kPi * (0.15 + 0.7 * i / (smile - 1));
            v.append(QPointF(std::cos(a) * 0.6, std::sin(a) * 0.6 + 0.05) * speed);
        }
        for (int e = 0; e < n - face - smile; ++e) {
            // The eyes alternate left and right at ±0.33, above the centre (-0.35), each with a
            // small jitter.
            const double side = e % 2 == 0 ? -0.33 : 0.33;
            v.append(QPointF(side + rng.Range(-0.05, 0.05), -0.35 + rng.Range(-0.06, 0.06)) * speed);
        }
        break;
    }
    case Shape::Palm:
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kPi * i / n + rng.Range(-0.05, 0.05);
            // Squashing y to 0.9 and shifting it by -0.15 tilts the fronds upward.
            v.append(QPointF(std::cos(a), std::sin(a) * 0.9 - 0.15) * speed);
        }
        break;
    default:
        // Peony, Willow, Glitter and Chrysanthemum all use this, as does TwoTone, because Burst
        // passes it here as Peony.
        for (int i = 0; i < n; ++i) sphere(speed);
    }
    return v;
}

class Show {
public:
    // Members are built in declaration order, so stars_ exists before Sky fills it. rng_ is drawn
    // by Sky, then Foreground, then Programme, then the sounds below.
    Show() : rng_(kSeed), sky_(Sky(rng_, stars_)), front_(Foreground(rng_)), launches_(Programme(rng_)) {
        // The two trail layers start black, and Frame adds them with Plus, so black adds nothing
        // to the sky.
        fast_ = QImage(kWidth, kHeight, QImage::Format_RGB32);
        fast_.fill(Qt::black);
        slow_ = fast_;
        // Every rocket's rush and bang are laid down here. Only the glitter's crackles are added
        // later, while the frames are made.
        for (const Launch& l : launches_) {
            // 0 is full left and 1 full right. The rush pans by the launch point and the bang by
            // the burst point.
            const double pan = l.bx / kWidth;
            sound_.Rocket(rng_, l.time, l.flight, l.x / kWidth, l.whistle);
            // Sound travels a little slower than light.
            sound_.Bang(rng_, l.time + l.flight + 0.06, 0.55 + 0.45 * l.size, pan);
        }
    }

    // Each call moves the show on by one frame, so indices must be asked for in order from 0.
    // Skipping one skips its physics and its sparks' random draws.
    QImage Frame(int index) {
        const double dt = 1.0 / kFps;
        const double t = index * dt;
        // Two steps a frame keep the trails smooth.
        for (int sub = 0; sub < 2; ++sub) Step(t + sub * dt / 2, dt / 2);

        QImage frame = sky_.copy();
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        for (const QVector3D& s : stars_) {
            // Each star's z sets its own phase, so the stars twinkle apart, with alpha between 15
            // and 150.
            const double tw = 0.55 + 0.45 * std::sin(t * 2.3 + s.z() * 3.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 225, 255, static_cast<int>(150 * tw)));
            p.drawEllipse(QPointF(s.x(), s.y()), 0.9, 0.9);
        }
        Smokes(p, t);
        // Plus adds light, so overlapping trails and flashes brighten the sky under them.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.drawImage(0, 0, slow_);
        p.drawImage(0, 0, fast_);
        for (const Flash& f : flashes_) {
            const double age = t - f.t0;
            if (age < 0 || age > 0.5) continue;
            // The glow drops to about 37% of its strength after 0.12 s. A strength of 1.0 starts
            // with a centre alpha of 120.
            const double a = f.strength * std::exp(-age / 0.12);
            QRadialGradient g(QPointF(f.x, f.y), 260);
            g.setColorAt(0, QColor(f.colour.r, f.colour.g, f.colour.b, static_cast<int>(std::min(255.0, 120 * a))));
            g.setColorAt(0.35, QColor(f.colour.r, f.colour.g, f.colour.b, static_cast<int>(std::min(255.0, 35 * a))));
            g.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(frame.rect(), g);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The hill and the town are painted last and opaquely over everything, so bursts and smoke
        // pass behind them.
        p.drawImage(0, 0, front_);
        // A soft start and a soft end.
        const double edge = std::min(t / 0.3, (kSeconds - t - dt) / 0.6);
        if (edge < 1) p.fillRect(frame.rect(), QColor(0, 0, 0, static_cast<int>(255 * (1 - std::max(0.0, edge)))));
        p.end();
        return frame;
    }

    // Complete only after every frame has been made, because glitter pops add crackles while
    // frames are rendered.
    QByteArray Audio() const { return sound_.Pcm(kSeconds); }

private:
    void Step(double t, double dt) {
        for (Launch& l : launches_) {
            const double age = t - l.time;
            // A rocket is handled from its launch until just past its flight. After Burst sets
            // flight to -1, age > -1 + dt always holds, so it is never touched again.
            if (age < 0 || age > l.flight + dt) continue;
            // It bursts on the step whose span holds the end of the flight. For example, with
            // flight 1.2 and dt 0.02, age 1.19 reaches 1.21 and the rocket bursts.
            if (age + dt > l.flight) {
                Burst(l, t);
                continue;
            }
            // The rocket climbs and slows; a wobble and a spray of sparks behind it.
            const double u = age / l.flight;
            // 1 - (1 - u)² is fastest at launch and stops at the top; halfway through the flight
            // the rocket is already 75% of the way there.
            const double ease = 1 - (1 - u) * (1 - u);
            const double x = l.x + (l.bx - l.x) * ease + 2.5 * std::sin(age * 19 + l.bx);
            // The climb starts 10 px above the bottom edge of the picture.
            const double y = kHeight - 10 + (l.by - (kHeight - 10)) * ease;
            for (int i = 0; i < 2; ++i) {
                // One draw after the other, so the film stays the same whatever the compiler.
                const double sx = x + rng_.Range(-1.5, 1.5);
                const double sy = y + rng_.Range(0, 3);
                const double vx = rng_.Range(-14, 14);
                const double vy = rng_.Range(10, 40);
                const double life = rng_.Range(0.25, 0.6);
                // The rocket's sparks start gold, cool to red and go into the slow layer for a
                // lingering tail.
                sparks_.append(Ember(sx, sy, vx, vy, life, kGold, kRed, 0.9, 1.5, true));
            }
            // Heads are gathered per step and cleared by Draw, so each is drawn for just the step
            // it was made in.
            head_.append(QPointF(x, y));
        }
        // Physics of every spark.
        const int count = sparks_.size();
        for (int i = 0; i < count; ++i) {
            Spark& s = sparks_[i];
            if (s.done) continue;
            s.age += dt;
            if (s.age >= s.life) {
                s.done = true;
                // Glitter sparks turn into pops only as they die.
                if (s.glitter) Glitter(s, t);
                continue;
            }
            // The drag is an exact exponential, so two half steps slow a spark as much as one full
            // step would. Gravity goes into the velocity before the position moves.
            const double k = std::exp(-s.drag * dt);
            s.vx *= k;
            s.vy = s.vy * k + kGravity * dt;
            s.x += s.vx * dt;
            s.y += s.vy * dt;
            // Trail embers keep 5% of the spark's velocity plus a slight fall of 5, and take a
            // colour halfway to gold.
            if (s.trail && rng_.Unit() < 0.6) {
                const double life = rng_.Range(0.3, 0.7);
                sparks_.append(Ember(s.x, s.y, s.vx * 0.05, s.vy * 0.05 + 5, life, Mix(s.colour, kGold, 0.5), kOrange,
                                     0.7, 2.5, true));
            }
        }
        // Dead sparks are removed only after the loop, so the indices stay valid while the sparks
        // are moved.
        sparks_.erase(std::remove_if(sparks_.begin(), sparks_.end(), [](const Spark& s) { return s.done; }),
                      sparks_.end());
        // Runs twice a frame, so each layer is faded and painted once per half step.
        Draw(dt);
    }

    void Burst(Launch& l, double t) {
        l.flight = -1;  // burst once
        // A size of 0.7 gives 105 round sparks at speed 84. Shaped bursts use 110 per unit of size
        // so their outline stays clean, and Palm has just 14 fronds.
        const double speed = 120 * l.size;
        int n = static_cast<int>(150 * l.size);
        Shape shape = l.shape;
        if (shape == Shape::Ring || shape == Shape::Heart || shape == Shape::Star || shape == Shape::Smiley)
            n = static_cast<int>(110 * l.size);
        if (shape == Shape::Palm) n = 14;
        const QVector<QPointF> dirs = Pattern(rng_, shape == Shape::TwoTone ? Shape::Peony : shape, n, speed);
        for (int i = 0; i < dirs.size(); ++i) {
            Spark s;
            s.x = l.bx;
            s.y = l.by;
            s.vx = dirs[i].x();
            s.vy = dirs[i].y();
            s.colour = l.colour;
            // By default, sparks fade 60% of the way toward red.
            s.fadeTo = Mix(l.colour, kRed, 0.6);
            s.life = rng_.Range(1.5, 2.1);
            s.radius = 1.3;
            s.drag = 1.1;
            s.slow = false;
            s.trail = s.glitter = false;
            s.flicker = rng_.Unit() < 0.3;
            switch (shape) {
            // Slower, heavier and longer-lived sparks in the slow layer hang and droop like willow
            // branches.
            case Shape::Willow:
                s.vx *= 0.75;
                s.vy *= 0.75;
                s.life = rng_.Range(2.6, 3.4);
                s.drag = 1.6;
                s.slow = true;
                s.radius = 1.1;
                s.fadeTo = kOrange;
                break;
            // A few big, fast sparks that shed embers as they go draw the palm's fronds.
            case Shape::Palm:
                s.vx *= 1.3;
                s.vy *= 1.3;
                s.trail = true;
                s.radius = 2.2;
                s.life = 1.6;
                s.slow = true;
                break;
            case Shape::Chrysanthemum:
                s.trail = rng_.Unit() < 0.5;
                s.colour = i % 2 == 0 ? l.colour : l.colour2;
                break;
            case Shape::TwoTone:
                // Even sparks fly at half speed in the first colour and odd ones at full speed in
                // the second, giving an inner ball inside an outer shell.
                if (i % 2 == 0) {
                    s.vx *= 0.5;
                    s.vy *= 0.5;
                    s.colour = l.colour;
                } else {
                    s.colour = l.colour2;
                }
                s.fadeTo = Mix(s.colour, kRed, 0.5);
                break;
            case Shape::Glitter:
                // These sparks live shorter and, as they die, call Glitter for their white pops.
                s.glitter = true;
                s.life = rng_.Range(0.9, 1.4);
                s.fadeTo = kGold;
                break;
            case Shape::Smiley:
                s.life = rng_.Range(1.8, 2.2);
                s.drag = 1.4;
                s.radius = 1.6;
                break;
            case Shape::Ring:
            case Shape::Heart:
            case Shape::Star:
                s.life = rng_.Range(1.6, 2.0);
                s.drag = 1.3;
                s.radius = 1.5;
                break;
            default: break;
            }
            sparks_.append(s);
        }
        // The flash's colour is 30% of the way to white. A size of 1 gives strength 1.0.
        flashes_.append(Flash{l.bx, l.by, t, 0.6 + 0.4 * l.size, Mix(l.colour, {255, 255, 255}, 0.3)});
        // Four puffs, each 40 to 70 px times the size, start within 25 px of the burst and drift
        // slowly.
        for (int i = 0; i < 4; ++i)
            smokes_.append(Smoke{l.bx + rng_.Range(-25, 25), l.by + rng_.Range(-20, 20), rng_.Range(-6, 6),
                                 rng_.Range(-4, 2), t, rng_.Range(40, 70) * l.size});
    }

    // The glitter's spark ends in a few white pops, each heard as a crackle.
    void Glitter(const Spark& s, double t) {
        // Each pop is a short silver ember that flashes toward white.
        const int pops = 2 + rng_.Below(3);
        for (int i = 0; i < pops; ++i) {
            const double gx = s.x + rng_.Range(-4, 4);
            const double gy = s.y + rng_.Range(-4, 4);
            const double vx = rng_.Range(-10, 10);
            const double vy = rng_.Range(-5, 15);
            const double life = rng_.Range(0.08, 0.2);
            Spark g = Ember(gx, gy, vx, vy, life, kSilver, {255, 255, 255}, 1.6, 3, false);
            // A negative age keeps the pop hidden for that long; it still moves while hidden.
            // Adding the delay to life keeps its visible time the same: with age -0.3 and life
            // 0.15, life becomes 0.45.
            g.age = -rng_.Range(0, 0.5);  // pops one after another
            g.life -= g.age;
            sparks_.append(g);
            // t - g.age is the moment the pop first shows, so its crackle is heard just as it is
            // seen.
            const double when = t - g.age;
            if (rng_.Unit() < 0.6) sound_.Crackle(rng_, when, rng_.Range(0.2, 0.55), s.x / kWidth);
        }
    }

    void Draw(double dt) {
        // Trails: what was drawn fades a little every step, faster for the crisp sparks.
        Fade(fast_, std::pow(0.35, dt * kFps));
        Fade(slow_, std::pow(0.80, dt * kFps));
        QPainter fast(&fast_);
        QPainter slow(&slow_);
        for (QPainter* p : {&fast, &slow}) {
            p->setCompositionMode(QPainter::CompositionMode_Plus);
            p->setRenderHint(QPainter::SmoothPixmapTransform);
        }
        for (const Spark& s : sparks_) {
            // These are pops still waiting to appear.
            if (s.age < 0) continue;
            const double u = s.age / s.life;
            // A spark is full brightness for 70% of its life, then fades in a straight line to
            // nothing; at u = 0.85 it is at half brightness.
            double bright = u < 0.7 ? 1.0 : 1.0 - (u - 0.7) / 0.3;
            if (s.flicker && u > 0.6 && rng_.Unit() < 0.5) bright *= 0.2;
            // The colour reaches fadeTo at five sixths of the spark's life and holds there.
            const Rgb c = Mix(s.colour, s.fadeTo, std::min(1.0, u * 1.2));
            // The spark shrinks to 60% of its radius by the end. Sprites rounds the size and
            // colour, so nearby values share an image.
            const QImage& img = sprites_.Get(c, s.radius * (1.0 - 0.4 * u));
            QPainter& p = s.slow ? slow : fast;
            // Sparks are drawn at most 80% opaque.
            p.setOpacity(std::clamp(bright * 0.8, 0.0, 1.0));
            p.drawImage(QPointF(s.x - img.width() / 2.0, s.y - img.height() / 2.0), img);
        }
        // The rockets' heads, bright and white-gold.
        fast.setOpacity(1.0);
        for (const QPointF& h : head_) {
            // A radius of 2.2 is size 4 in the cache, giving one 13 x 13 sprite for every head.
            const QImage& img = sprites_.Get({255, 235, 180}, 2.2);
            fast.drawImage(QPointF(h.x() - img.width() / 2.0, h.y() - img.height() / 2.0), img);
        }
        head_.clear();
    }

    // A layer is faded by painting black over it at alpha 255 * (1 - keep); a keep of 0.59 gives
    // alpha 105.
    static void Fade(QImage& img, double keep) {
        QPainter p(&img);
        p.fillRect(img.rect(), QColor(0, 0, 0, static_cast<int>(std::lround(255 * (1 - keep)))));
    }

    // Smoke is painted with normal blending under the additive layers, so sparks glow over it. A
    // puff is shown for 5 s after its burst.
    void Smokes(QPainter& p, double t) {
        p.setPen(Qt::NoPen);
        for (const Smoke& s : smokes_) {
            const double age = t - s.t0;
            if (age < 0 || age > 5) continue;
            // It fades in over 0.4 s, then decays with a time constant of 1.8 s. Its centre alpha
            // never goes above 38.
            const double a = std::min(1.0, age / 0.4) * std::exp(-age / 1.8);
            const QPointF c(s.x + s.vx * age, s.y + s.vy * age);
            const double r = s.radius * (1 + 0.25 * age);
            QRadialGradient g(c, r);
            g.setColorAt(0, QColor(120, 110, 140, static_cast<int>(38 * a)));
            g.setColorAt(1, QColor(120, 110, 140, 0));
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
    }

    // Declared first so it is built before the members that draw from it. The same order of draws
    // is what makes every run give the same film.
    Rng rng_;
    QVector<QVector3D> stars_;
    // fast_ and slow_ hold the fading trails. sky_ and front_ are drawn once and copied or painted
    // over each frame.
    QImage sky_, front_, fast_, slow_;
    QVector<Launch> launches_;
    QVector<Spark> sparks_;
    QVector<QPointF> head_;
    // Flashes are kept for the whole show; Frame skips any older than 0.5 s.
    QVector<Flash> flashes_;
    QVector<Smoke> smokes_;
    Sprites sprites_;
    Sound sound_;
};

}  // namespace

int main(int argc, char** argv) {
    // Created before any Show, so QImage and QPainter have a GUI application to work with.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gw-fireworks OUT.mpg\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The folder and the raw files in it are removed when tmp goes out of scope.
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        std::fprintf(stderr, "gw-fireworks: no temporary folder\n");
        return 1;
    }
    // The frames are made first, so the sound (which the bursts add to) is complete before
    // ffmpeg reads it.
    Show show;
    QFile frames(tmp.filePath(QStringLiteral("frames.raw")));
    if (!frames.open(QIODevice::WriteOnly)) return 1;
    for (int i = 0; i < kFrames; ++i) {
        // On a little-endian machine, RGB32 bytes lie in the order B, G, R, A, which is what
        // ffmpeg's "bgra" input expects.
        const QImage f = show.Frame(i).convertToFormat(QImage::Format_RGB32);
        frames.write(reinterpret_cast<const char*>(f.constBits()), f.sizeInBytes());
    }
    frames.close();
    QFile audio(tmp.filePath(QStringLiteral("audio.raw")));
    if (!audio.open(QIODevice::WriteOnly)) return 1;
    // Interleaved 16-bit left and right samples, 4 bytes per frame of sound, matching "s16le" with
    // two channels below.
    audio.write(show.Audio());
    audio.close();

    // The raw inputs must match what was written: the frame size, the frame rate, the sample rate
    // and two channels. One thread and the bitexact flags keep ffmpeg's output the same from run
    // to run.
    const QStringList args{
        "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", "bgra", "-s", QStringLiteral("%1x%2").arg(kWidth).arg(kHeight),
        "-r", QString::number(kFps), "-i", frames.fileName(),
        "-f", "s16le", "-ar", QString::number(kRate), "-ac", "2", "-i", audio.fileName(),
        "-c:v", "mpeg1video", "-b:v", "1500k", "-maxrate", "2200k", "-bufsize", "1835k", "-g", "12", "-bf", "2",
        "-pix_fmt", "yuv420p", "-threads", "1",
        "-c:a", "mp2", "-b:a", "128k",
        "-fflags", "+bitexact", "-flags", "+bitexact",
        "-f", "mpeg", out};
    QProcess ffmpeg;
    // ffmpeg's own errors appear directly on this program's terminal.
    ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    // There is no time limit. A missing ffmpeg, a crash or a non-zero exit all give the same
    // message.
    if (!ffmpeg.waitForStarted() || !ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "gw-fireworks: ffmpeg failed\n");
        return 1;
    }
    return 0;
}
