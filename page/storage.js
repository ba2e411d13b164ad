// Lasting storage of the page: the game's data folder mirrored into IndexedDB
// (documents, pictures, the screenshot), and the settings in localStorage.

const DB_NAME = 'tepora';
const STORE = 'files';
const SETTING_PREFIX = 'tepora.setting.';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

// The data folder's files in IndexedDB, one record per path: a folder, or a file's bytes.
export class FolderMirror {
  constructor(folder) {
    this.folder = folder;
    this.db = null;
    this.writes = Promise.resolve();
    this.failures = 0;
  }

  async open() {
    const open = indexedDB.open(DB_NAME, 1);
    open.onupgradeneeded = () => open.result.createObjectStore(STORE);
    this.db = await request(open);
  }

  // Copies every stored file and folder into files (a MemoryFiles).
  async loadInto(files) {
    files.mkdirs(this.folder);
    if (!this.db) return 0;
    const tx = this.db.transaction(STORE, 'readonly');
    const [keys, values] = await Promise.all([
      request(tx.objectStore(STORE).getAllKeys()),
      request(tx.objectStore(STORE).getAll()),
    ]);
    keys.forEach((path, i) => {
      if (values[i] === 'dir') files.mkdirs(path);
      else files.put(path, new Uint8Array(values[i]));
    });
    return keys.length;
  }

  watches(path) { return path === this.folder || path.startsWith(`${this.folder}/`); }

  // Writes what is at path in files now (or its removal), after the writes before it.
  record(files, path) {
    if (!this.db || !this.watches(path)) return;
    const node = files.get(path);
    const value = node ? (node.dir ? 'dir' : node.data.slice()) : undefined;
    // A folder that was moved takes its files along: their records follow it.
    const moved = node?.dir ? files.children(path).map((p) => [p, files.get(p)]) : [];
    this.writes = this.writes.then(() => new Promise((resolve) => {
      const tx = this.db.transaction(STORE, 'readwrite');
      const store = tx.objectStore(STORE);
      if (value === undefined) {
        store.delete(path);
        store.delete(IDBKeyRange.bound(`${path}/`, `${path}/\uffff`));
      } else {
        store.put(value, path);
        for (const [p, n] of moved) store.put(n.dir ? 'dir' : n.data.slice(), p);
      }
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => {
        this.failures += 1;
        console.error(`tepora: could not keep ${path} in the browser's storage: ${tx.error}`);
        resolve();
      };
    }));
  }

  // Resolves once every write asked for so far has ended.
  flush() { return this.writes; }
}

// The settings store's values in localStorage, one item per key holding its JSON value.
export const settings = {
  // Every stored setting as one JSON object text; an item that is not JSON comes as null.
  loadAll() {
    const all = {};
    try {
      for (let i = 0; i < localStorage.length; i++) {
      const item = localStorage.key(i);
      if (!item.startsWith(SETTING_PREFIX)) continue;
      try {
        all[item.slice(SETTING_PREFIX.length)] = JSON.parse(localStorage.getItem(item));
      } catch {
        all[item.slice(SETTING_PREFIX.length)] = null;
      }
      }
    } catch (e) {
      console.error(`tepora: the browser's storage cannot be read: ${e}`);
    }
    return JSON.stringify(all);
  },
  // Stores one value at once; false when the browser refused (storage full or turned off).
  // With keepHigher (a record) an integer already stored that is as high stays: another
  // tab may have raised it since this one read it.
  put(key, json, keepHigher) {
    try {
      const item = SETTING_PREFIX + key;
      if (keepHigher && !raises(localStorage.getItem(item), json)) return true;
      localStorage.setItem(item, json);
      return true;
    } catch {
      return false;
    }
  },
  // Calls changed(key, json) for each setting another tab of this page stores.
  watch(changed) {
    window.addEventListener('storage', (e) => {
      if (e.storageArea !== localStorage || e.key === null || e.newValue === null) return;
      if (e.key.startsWith(SETTING_PREFIX)) changed(e.key.slice(SETTING_PREFIX.length), e.newValue);
    });
  },
};

// Whether json stored over stored keeps a record from going down: anything but an
// integer stored as high or higher.
function raises(stored, json) {
  try {
    const [was, now] = [JSON.parse(stored), JSON.parse(json)];
    return !(Number.isInteger(was) && Number.isInteger(now) && was >= now);
  } catch {
    return true;
  }
}
