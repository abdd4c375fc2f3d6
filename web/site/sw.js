// The site's service worker: keeps every file of one version of the site in a cache of that
// version, so the game starts and plays offline after the first visit. A new version (the
// browser finds this file changed) fills its own cache while the old one keeps serving the
// pages already open; it takes over at the next start, when no page of the old version is
// left, and only then are the old caches removed. So a page is always served from one
// version's files, never a mix.
//
// The version and the list of files are written in by web/site_tool.py when the site is built.
'use strict';
const VERSION = '@SITE_VERSION@';
const FILES = @SITE_FILES@;
const PREFIX = 'tangram-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // All or nothing: a file that cannot be fetched fails the install, and the version before
  // stays in charge.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
      // The page that installed the first version is served from here from now on too.
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      // The page's address carries its choices (?lang=zh); the file is the same.
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
