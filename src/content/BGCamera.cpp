/*
 * Draws the background as a sprite on the camera's own object, sized to cover the view. start()
 * works out the screen's aspect factors and prepares the material and sprite, then lateUpdate()
 * refits the sprite from the camera's current size. fitPicture() needs the material made in
 * start() and does nothing without it.
 */
#include "content/BGCamera.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

void BGCamera::start() {
    if (!mat) {
        mat = std::make_unique<BGMaterial>();
        mat->shader = kShader;
        mat->bgTex = kPicture;
    }
    float width = static_cast<float>(eng::Screen::width());
    float height = static_cast<float>(eng::Screen::height());
    // The longer side keeps the factor 1: a 500 x 1000 screen gives x = 0.5 and y = 1, so x / y
    // equals width / height.
    if (width > height)
        y = height / width;
    else
        x = width / height;
    mat->aspect = {x, y, 0, 0};
    mat->scale = ScaleFor(eng::Screen::width());

    // The combination of frame and picture: the picture, kept in proportion and covering the
    // view, drawn under everything the camera draws.
    auto* picture = gameObject().getComponent<eng::SpriteRenderer>();
    if (!picture) picture = &gameObject().addComponent<eng::SpriteRenderer>();
    picture->sprite = mat->bgTex;
    picture->sortingLayer = INT_MIN;
    fitPicture();
}

void BGCamera::lateUpdate() { fitPicture(); }

void BGCamera::fitPicture() {
    auto* camera = gameObject().getComponent<eng::Camera>();
    auto* picture = gameObject().getComponent<eng::SpriteRenderer>();
    if (!camera || !picture || !mat) return;
    float viewHeight = 2 * camera->orthographicSize;
    float viewWidth = viewHeight * mat->aspect.x / mat->aspect.y;
    // A view wider than the picture is matched on width and the height overflows; otherwise the
    // reverse. Neither case leaves a gap.
    if (viewWidth / viewHeight > kPictureAspect)
        picture->size = {viewWidth, viewWidth / kPictureAspect};
    else
        picture->size = {viewHeight * kPictureAspect, viewHeight};
}
