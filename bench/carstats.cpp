// Measures every car of the catalogue on flat ground, headless, and writes the figures the
// garage's bars come from:
//   build/bench/velkaro_carstats [content/cars.json [content/cars.stats.json]]
// Without arguments it reads and writes the game's content folder. A line per car is printed.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "game/menu/CarCatalog.h"
#include "scenes/cars/CarMeasure.h"

int main(int argc, char** argv) {
    engine::Application::isHeadless = true;
    engine::Log::SetLevel(engine::LogLevel::Warning);
    std::string in = argc > 1 ? argv[1] : engine::Application::ContentFile("cars.json");
    std::string out = argc > 2 ? argv[2] : engine::Application::ContentFile("cars.stats.json");
    game::CarCatalog cat = game::CarCatalog::Load(in);
    if (!cat.errors.empty()) {
        std::fprintf(stderr, "%s has errors; fix them first\n", in.c_str());
        return 1;
    }
    std::printf("%-10s %9s %8s %9s %6s   bars s/p/b/d\n", "car", "top km/h", "0-100 s", "brake m",
                "lat g");
    for (game::CarEntry& car : cat.cars) {
        car.figures = scenes::MeasureCar(car);
        game::CarCatalog::BarsFromFigures(car);
        std::printf("%-10s %9.1f %8.2f %9.1f %6.2f   %d/%d/%d/%d\n", car.id.c_str(),
                    car.figures.topSpeedKmh, car.figures.zeroTo100, car.figures.brake100,
                    car.figures.lateralG, car.speed, car.power, car.brake, car.drift);
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << game::CarCatalog::FiguresText(cat.cars);
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("written %s\n", out.c_str());
    return 0;
}
