/*
 * Puts the settings' one range rule into words for whoever authored them.
 */
#include "puzzle/points/PointsSettings.h"

std::string PointsSettings::Problem() const {
    if (barCapacity >= 1) return {};
    return "barCapacity must be at least 1, found " + std::to_string(barCapacity);
}
