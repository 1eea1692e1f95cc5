// Reads the page it is injected into, never changing it or running anything of it: the
// selection as the page shows it, and the contacts the page describes in schema.org JSON-LD
// or microdata, hCard microformats, or tel: and mailto: links, as plain bounded fields.
'use strict';

if (!globalThis.tressalinePageReader) {
  const MAX_STRING = 4096;
  const MAX_ENTITIES = 20;
  const MAX_STREET_LINES = 8;
  const MAX_TELEPHONES = 10;
  // Bounds on the work a hostile page can cause.
  const MAX_JSON_LD_CHARS = 1024 * 1024; // one script, before it is parsed
  const MAX_JSON_LD_TOTAL = 4 * 1024 * 1024;
  const MAX_NODES = 20000;
  const MAX_DEPTH = 24;
  const MAX_ELEMENTS = 500;
  const MAX_RAW_VALUE = 65536; // a value's length before its markup is read

  function clip(text) {
    if (text.length <= MAX_STRING) return text;
    const cut = /[\ud800-\udbff]/.test(text[MAX_STRING - 1]) ? MAX_STRING - 1 : MAX_STRING;
    return text.slice(0, cut);
  }

  // The text of a value that may carry markup or entities, read in a document of its own
  // that loads and runs nothing.
  function textOfMarkup(value) {
    const doc = new DOMParser().parseFromString(value.replace(/<br\s*\/?>/gi, '\n'), 'text/html');
    for (const element of doc.querySelectorAll('script, style, template')) element.remove();
    return doc.body ? doc.body.textContent : '';
  }

  // Control characters that are not white space, and the marks that turn text around so
  // that it reads otherwise than it is stored.
  const INVISIBLE = /[\u0000-\u0008\u000e-\u001f\u007f-\u0084\u0086-\u009f\u202a-\u202e\u2066-\u2069]/g;

  // One line of plain text: invisible characters gone, white space folded into single blanks.
  function field(value) {
    if (typeof value === 'number') value = String(value);
    if (typeof value !== 'string') return '';
    let text = value.slice(0, MAX_RAW_VALUE);
    if (/[<&]/.test(text)) text = textOfMarkup(text);
    return clip(text.replace(INVISIBLE, '').replace(/[\s\u0085]+/g, ' ').trim());
  }

  // Lines of plain text, for street addresses that break their lines.
  function lines(value) {
    if (typeof value !== 'string') return [];
    let text = value.slice(0, MAX_RAW_VALUE);
    if (/[<&]/.test(text)) text = textOfMarkup(text);
    return text
      .split(/\r\n|[\r\n\u2028\u2029]/)
      .map(field)
      .filter((line) => line !== '');
  }

  function webAddress(value) {
    const text = field(value);
    if (!text) return '';
    try {
      const url = new URL(text, document.baseURI);
      return url.protocol === 'http:' || url.protocol === 'https:' ? clip(url.href) : '';
    } catch {
      return '';
    }
  }

  function decoded(text) {
    try {
      return decodeURIComponent(text);
    } catch {
      return text;
    }
  }

  function emailAddress(value) {
    let text = field(value);
    if (/^mailto:/i.test(text)) text = field(decoded(text.slice(7).split('?')[0]));
    return text.includes('@') ? text : '';
  }

  function telephoneNumber(value) {
    let text = field(value);
    if (/^tel:/i.test(text)) text = field(decoded(text.slice(4)));
    return /\d/.test(text) ? text : '';
  }

  function first(value) {
    return Array.isArray(value) ? value[0] : value;
  }

  function all(value) {
    if (value === undefined || value === null) return [];
    return Array.isArray(value) ? value : [value];
  }

  function emptyEntity() {
    return {
      name: '',
      organization: '',
      streetLines: [],
      locality: '',
      region: '',
      postalCode: '',
      country: '',
      telephones: [],
      email: '',
      url: '',
    };
  }

  function hasContact(entity) {
    return (
      entity.streetLines.length > 0 ||
      entity.locality !== '' ||
      entity.postalCode !== '' ||
      entity.telephones.length > 0 ||
      entity.email !== ''
    );
  }

  function addTelephone(entity, number, kind) {
    const text = telephoneNumber(number);
    if (!text || entity.telephones.length >= MAX_TELEPHONES) return;
    if (entity.telephones.some((t) => t.number === text)) return;
    entity.telephones.push({ number: text, kind });
  }

  function addStreetLines(entity, values) {
    for (const line of values) {
      if (entity.streetLines.length >= MAX_STREET_LINES) return;
      entity.streetLines.push(line);
    }
  }

  // ---- schema.org, as JSON-LD gives it and as microdata is turned into ----

  const PERSON_TYPES = new Set(['Person', 'Patient']);
  const NOT_ENTITIES = new Set([
    'PostalAddress', 'ContactPoint', 'GeoCoordinates', 'GeoShape', 'WebSite', 'WebPage',
    'BreadcrumbList', 'ListItem', 'ItemList', 'ImageObject', 'Offer', 'AggregateOffer',
    'Review', 'Rating', 'AggregateRating', 'OpeningHoursSpecification', 'SearchAction',
    'Country', 'State', 'City', 'AdministrativeArea', 'Brand', 'Thing', 'Product',
  ]);
  // Types that are entities whatever they hold; any other type (a business's subtype) counts
  // as one when it has an address, a telephone or an e-mail address.
  const ENTITY_TYPES = new Set([
    'Organization', 'LocalBusiness', 'Person', 'Corporation', 'Place', 'Store',
    'ProfessionalService', 'GovernmentOrganization', 'NGO', 'EducationalOrganization',
    'MedicalOrganization', 'Restaurant', 'FoodEstablishment', 'Hotel', 'LodgingBusiness',
  ]);

  function typeNames(node) {
    return all(node['@type'])
      .filter((t) => typeof t === 'string')
      .map((t) => t.replace(/^.*[/#:]/, ''));
  }

  function isEntity(node) {
    const types = typeNames(node);
    if (types.length === 0 || types.every((t) => NOT_ENTITIES.has(t))) return false;
    if (types.some((t) => ENTITY_TYPES.has(t))) return true;
    return ['address', 'telephone', 'email', 'faxNumber'].some((key) => key in node);
  }

  function nameOf(value) {
    value = first(value);
    if (value && typeof value === 'object') return field(first(value.name));
    return field(value);
  }

  function addAddress(entity, address) {
    address = first(address);
    if (typeof address === 'string') {
      addStreetLines(entity, lines(address));
      return;
    }
    if (!address || typeof address !== 'object') return;
    addStreetLines(entity, all(address.streetAddress).flatMap(lines));
    entity.locality = field(first(address.addressLocality));
    entity.region = field(first(address.addressRegion));
    entity.postalCode = field(first(address.postalCode));
    entity.country = nameOf(address.addressCountry);
  }

  function schemaEntity(node, resolve) {
    const entity = emptyEntity();
    const one = (value) => resolve(first(value));
    const person = typeNames(node).some((t) => PERSON_TYPES.has(t));
    if (person) {
      entity.name =
        field(first(node.name)) ||
        [field(first(node.givenName)), field(first(node.familyName))].filter(Boolean).join(' ');
      entity.organization = nameOf(one(node.worksFor)) || nameOf(one(node.affiliation));
    } else {
      entity.organization = field(first(node.name)) || field(first(node.legalName));
    }
    addAddress(entity, one(node.address) ?? one(one(node.location)?.address));
    for (const number of all(node.telephone)) addTelephone(entity, number, person ? '' : 'work');
    for (const number of all(node.faxNumber)) addTelephone(entity, number, 'fax');
    entity.email = emailAddress(first(node.email));
    for (const point of all(node.contactPoint).map(resolve)) {
      if (!point || typeof point !== 'object') continue;
      for (const number of all(point.telephone)) addTelephone(entity, number, 'work');
      for (const number of all(point.faxNumber)) addTelephone(entity, number, 'fax');
      if (!entity.email) entity.email = emailAddress(first(point.email));
    }
    entity.url = webAddress(first(node.url));
    return entity;
  }

  // The nodes of a JSON-LD tree by their @id, for the references of a @graph.
  function nodesById(root) {
    const ids = new Map();
    const budget = { nodes: MAX_NODES };
    const visit = (node, depth) => {
      if (depth > MAX_DEPTH || --budget.nodes < 0 || !node || typeof node !== 'object') return;
      if (Array.isArray(node)) {
        for (const item of node) visit(item, depth + 1);
        return;
      }
      if (typeof node['@id'] === 'string' && Object.keys(node).length > 1 && !ids.has(node['@id']))
        ids.set(node['@id'], node);
      for (const [key, value] of Object.entries(node))
        if (key !== '@context' && value && typeof value === 'object') visit(value, depth + 1);
    };
    visit(root, 0);
    return ids;
  }

  // Every entity in a JSON-LD or microdata tree, within the bounds on its size.
  function collectSchema(root, found) {
    const ids = nodesById(root);
    // A value that is only a reference ({"@id": ...}) stands for the node it names.
    const resolve = (value) => {
      const reference =
        value && typeof value === 'object' && !Array.isArray(value) && Object.keys(value).length === 1;
      return reference && ids.has(value['@id']) ? ids.get(value['@id']) : value;
    };
    const budget = { nodes: MAX_NODES };
    const visit = (node, depth) => {
      if (depth > MAX_DEPTH || --budget.nodes < 0 || found.length >= MAX_ENTITIES * 2) return;
      if (Array.isArray(node)) {
        for (const item of node) visit(item, depth + 1);
        return;
      }
      if (!node || typeof node !== 'object') return;
      if (isEntity(node)) {
        const entity = schemaEntity(node, resolve);
        if (hasContact(entity)) found.push(entity);
      }
      for (const [key, value] of Object.entries(node))
        if (key !== '@context' && value && typeof value === 'object') visit(value, depth + 1);
    };
    visit(root, 0);
  }

  function jsonLdEntities(found) {
    let total = 0;
    for (const script of document.querySelectorAll('script[type="application/ld+json" i]')) {
      const text = script.textContent;
      if (text.length > MAX_JSON_LD_CHARS || (total += text.length) > MAX_JSON_LD_TOTAL) continue;
      try {
        collectSchema(JSON.parse(text.replace(/^\s*<!--|-->\s*$/g, '')), found);
      } catch {
        // A script that is not JSON gives nothing.
      }
    }
  }

  // ---- microdata: each schema.org item turned into the object JSON-LD would give ----

  function microdataValue(element) {
    if (element.hasAttribute('itemscope')) return microdataItem(element, 0);
    const tag = element.localName;
    if (tag === 'meta') return element.getAttribute('content') ?? '';
    if (['a', 'area', 'link'].includes(tag)) return element.getAttribute('href') ?? '';
    if (tag === 'time') return element.getAttribute('datetime') ?? element.textContent;
    if (tag === 'data' || tag === 'meter') return element.getAttribute('value') ?? '';
    // innerText keeps the line breaks a street address shows.
    return element.innerText ?? element.textContent;
  }

  function microdataItem(scope, depth) {
    const item = { '@type': (scope.getAttribute('itemtype') ?? '').trim().split(/\s+/) };
    if (depth > MAX_DEPTH) return item;
    let seen = 0;
    for (const element of scope.querySelectorAll('[itemprop]')) {
      if (++seen > MAX_ELEMENTS) break;
      // Only the properties of this item, not those of an item nested in it.
      if (element.parentElement?.closest('[itemscope]') !== scope) continue;
      const value = element.hasAttribute('itemscope')
        ? microdataItem(element, depth + 1)
        : microdataValue(element);
      for (const name of element.getAttribute('itemprop').trim().split(/\s+/)) {
        const key = name.replace(/^.*[/#]/, '');
        item[key] = key in item ? all(item[key]).concat([value]) : value;
      }
    }
    return item;
  }

  function microdataEntities(found) {
    let seen = 0;
    for (const scope of document.querySelectorAll('[itemscope][itemtype*="schema.org" i]')) {
      if (++seen > MAX_ELEMENTS) break;
      // An item inside another is read as part of it.
      if (scope.hasAttribute('itemprop') && scope.parentElement?.closest('[itemscope]')) continue;
      collectSchema(microdataItem(scope, 0), found);
    }
  }

  // ---- hCard (vcard) and h-card microformats ----

  function propertyElements(card, classes) {
    const selector = classes.map((c) => '.' + c).join(', ');
    // Not those of a card nested in this one.
    return [...card.querySelectorAll(selector)].filter(
      (e) => e.parentElement?.closest('.vcard, .h-card') === card,
    );
  }

  function microformatText(element) {
    const parts = element.querySelectorAll('.value');
    if (parts.length > 0) return [...parts].map((p) => p.textContent).join('');
    if (element.localName === 'abbr' && element.title) return element.title;
    return element.innerText ?? element.textContent;
  }

  function microformatLink(element) {
    return element.getAttribute('href') ?? microformatText(element);
  }

  function telephoneKind(element) {
    const types = [...element.querySelectorAll('.type')].map((t) =>
      (t.getAttribute('title') || t.textContent).trim().toLowerCase(),
    );
    return ['work', 'home', 'cell', 'fax', 'voice'].find((k) => types.includes(k)) ?? '';
  }

  function hCardEntity(card) {
    const entity = emptyEntity();
    const one = (classes) => {
      const element = propertyElements(card, classes)[0];
      return element ? field(microformatText(element)) : '';
    };
    const nameElement = propertyElements(card, ['fn', 'p-name'])[0];
    const orgElement = propertyElements(card, ['org', 'p-org'])[0];
    const name = nameElement ? field(microformatText(nameElement)) : '';
    const organization = orgElement ? field(microformatText(orgElement)) : '';
    // "fn org" on one element is a card of an organisation.
    if (nameElement && nameElement === orgElement) entity.organization = organization;
    else {
      entity.name = name;
      entity.organization = organization;
    }
    const address = propertyElements(card, ['adr', 'p-adr', 'h-adr'])[0] ?? card;
    const inAddress = (classes) => {
      const element = [...address.querySelectorAll(classes.map((c) => '.' + c).join(', '))][0];
      return element ? field(microformatText(element)) : '';
    };
    for (const element of address.querySelectorAll(
      '.street-address, .p-street-address, .extended-address, .p-extended-address',
    ))
      addStreetLines(entity, lines(microformatText(element)));
    entity.locality = inAddress(['locality', 'p-locality']);
    entity.region = inAddress(['region', 'p-region']);
    entity.postalCode = inAddress(['postal-code', 'p-postal-code']);
    entity.country = inAddress(['country-name', 'p-country-name']);
    for (const element of propertyElements(card, ['tel', 'p-tel', 'u-tel'])) {
      const number = element.classList.contains('u-tel')
        ? microformatLink(element)
        : microformatText(element);
      addTelephone(entity, number, telephoneKind(element));
    }
    const email = propertyElements(card, ['email', 'u-email'])[0];
    if (email) entity.email = emailAddress(microformatLink(email));
    const url = propertyElements(card, ['url', 'u-url'])[0];
    if (url) entity.url = webAddress(microformatLink(url));
    if (!entity.name && !entity.organization) entity.name = one(['nickname', 'p-nickname']);
    return entity;
  }

  function hCardEntities(found) {
    let seen = 0;
    for (const card of document.querySelectorAll('.vcard, .h-card')) {
      if (++seen > MAX_ELEMENTS) break;
      const entity = hCardEntity(card);
      if (hasContact(entity)) found.push(entity);
    }
  }

  // ---- tel: and mailto: links, when the page says nothing more ----

  function linkEntity() {
    const entity = emptyEntity();
    let seen = 0;
    for (const link of document.querySelectorAll('a[href^="tel:" i], a[href^="mailto:" i]')) {
      if (++seen > MAX_ELEMENTS) break;
      const href = link.getAttribute('href');
      if (/^tel:/i.test(href)) addTelephone(entity, href, '');
      else if (!entity.email) entity.email = emailAddress(href);
    }
    return hasContact(entity) ? [entity] : [];
  }

  function sameEntity(a, b) {
    return (
      a.name === b.name &&
      a.organization === b.organization &&
      a.postalCode === b.postalCode &&
      (a.streetLines[0] ?? '') === (b.streetLines[0] ?? '')
    );
  }

  function entities() {
    const found = [];
    jsonLdEntities(found);
    microdataEntities(found);
    hCardEntities(found);
    // The same business told twice (in JSON-LD and in microdata) is one entity.
    const unique = [];
    for (const entity of found)
      if (!unique.some((u) => sameEntity(u, entity))) unique.push(entity);
    return (unique.length > 0 ? unique : linkEntity()).slice(0, MAX_ENTITIES);
  }

  // ---- the selection ----

  function selection() {
    const active = document.activeElement;
    let text = '';
    // A selection inside a text box is not the document's; a password is never read.
    if (
      active &&
      (active.localName === 'textarea' ||
        (active.localName === 'input' &&
          ['text', 'search', 'url', 'tel', 'email'].includes(active.type))) &&
      active.selectionStart !== active.selectionEnd
    ) {
      text = active.value.slice(active.selectionStart, active.selectionEnd);
    } else {
      text = String(document.getSelection() ?? '');
    }
    // Lines end in \n only; a tab (between table cells) or a no-break space shows as a blank.
    return clip(
      text
        .replace(/\r\n?|[\u0085\u2028\u2029]/g, '\n')
        .replace(/[\t\u00a0]/g, ' ')
        .replace(INVISIBLE, '')
        .replace(/[\u000b\u000c]/g, ''),
    );
  }

  globalThis.tressalinePageReader = {
    read(ask) {
      if (ask === 'selection') return { selection: selection(), focused: document.hasFocus() };
      return { entities: entities() };
    },
  };
}
