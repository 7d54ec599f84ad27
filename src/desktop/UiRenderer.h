#pragma once
#include <GLES3/gl3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/UiPainter.h"
#include "host/PictureCatalog.h"

namespace host {
class Engine;
class Node;
class Canvas;
}  // namespace host

// The pictures of the catalogue as textures: PNG files loaded on first use and kept.
class PictureTextures {
  public:
    explicit PictureTextures(std::string assetsFolder) : assets(std::move(assetsFolder)) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    // The texture of a file picture (0 when the file is missing or unreadable).
    GLuint FileTexture(const PictureEntry& entry);

  private:
    std::string assets;
    std::map<std::string, GLuint> textures;  // by file; 0 remembers a failure
};

// Draws the UI canvases: images (plain colour or a picture of the catalogue), canvas-group
// alpha, texts, buttons in their disabled and pressed tints.
class UiRenderer {
  public:
    UiRenderer(UiPainter& painter, const PictureCatalog& catalog, PictureTextures& textures)
        : painter(painter), catalog(catalog), textures(textures) {}
    // A camera picture rendered into a texture of about the given size (0: none).
    std::function<GLuint(const std::string& name, const PictureEntry& entry, int width, int height)>
        pictureView;
    host::SystemLanguage language = host::SystemLanguage::English;

    // Draws the live canvases whose sorting order lies in [fromOrder, toOrder], lowest first.
    void Draw(host::Engine& engine, int fromOrder, int toOrder);
    // A picture by name into a screen rectangle.
    void DrawPicture(const host::Rect& r, const std::string& name, const host::Color& tint,
                     bool usable = true);

  private:
    void DrawNode(host::Node* node, float scale);
    void DrawImage(host::Node* node, const host::Rect& r, float alpha);
    void DrawText(host::Node* node, const host::Rect& r, float alpha, float scale);
    void DrawCard(const host::Rect& r, const std::string& caption, const host::Color& fill,
                  bool withCard = true);

    UiPainter& painter;
    const PictureCatalog& catalog;
    PictureTextures& textures;
    std::vector<host::Canvas*> sorted;
    host::Node* selected = nullptr;
    bool pointerHeld = false;
};
