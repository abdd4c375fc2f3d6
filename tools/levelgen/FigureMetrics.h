#pragma once
// Shape measures of a figure's silhouette, used to keep figures people enjoy: compact,
// balanced, sometimes symmetric; never thin chains, slits or slivers.
#include "levelgen/Figure.h"

namespace levelgen {

struct FigureMetrics {
    double area = 0;       // lattice units²
    double perimeter = 0;  // lattice units
    double hullArea = 0;
    double solidity = 0;  // area / convex hull area, 1 for convex figures
    double thinness = 0;  // largest over smallest width across the four 45° directions
    double balance = 0;   // centroid's distance from the box centre over the half-diagonal
    double neck = 0;  // smallest distance from a corner to an outline edge two or more edges away
    double shortestEdge = 0;
    double width = 0;  // bounding box, lattice units
    double height = 0;
    int corners = 0;
    int shortEdges = 0;  // outline edges under half a leg: small steps that look ragged
    int symmetry = 1;    // turns and reflections mapping the silhouette onto itself
    bool mirrorSymmetric = false;
};

FigureMetrics measureFigure(const Figure& fig);

struct QualityLimits {
    double minSolidity = 0.62;
    double maxThinness = 2.6;
    double minNeck = 0.5;     // a leg of the small triangle is 1
    double minEdge = 0.29;    // ledges of 1 − √2/2 are tangram-like; shorter ones are slivers
    double minContact = 0.7;  // edge length a new piece must share with the figure
    double maxBalance = 0.45;
};

bool acceptable(const FigureMetrics& m, const QualityLimits& limits);
// Only the local rules (no slits, no slivers), cheap enough to check at every growth step.
bool hasCleanOutline(const FigureMetrics& m, const QualityLimits& limits);
bool hasCleanOutline(const Figure& fig, const QualityLimits& limits);
// Fills neck and shortestEdge from the corners.
void outlineDetail(const Polygon& corners, FigureMetrics& m);
double perimeterOf(const Polygon& loop);

// Higher is nicer: compact and balanced, a bonus for symmetry, a penalty for ragged
// outlines (many corners per piece, small steps).
double appeal(const FigureMetrics& m, int pieceCount);

}  // namespace levelgen
