// The records that cross files, as JSDoc typedefs in one place. Modules
// import them by type only (/** @typedef {import('…/types.js').Species}
// Species */); nothing here runs, and nothing imports this file at run
// time.

// ---- elements and formulas ----

/**
 * An element record of the element table.
 * @typedef {object} Element
 * @property {string} s symbol
 * @property {string} n English name, as the page spells it
 * @property {'Metal' | 'Nonmetal' | 'Metalloid'} m class
 * @property {number} Z atomic number
 * @property {number | null} en Pauling electronegativity, null where there is none
 */

/**
 * A parsed formula (BAL.parseSpecies). Every number is exact: the charge
 * and each whole count a safe integer, a count made by a decimal
 * multiplier the double nearest a decimal of at most 15 digits.
 * @typedef {object} Species
 * @property {string} f the formula text without charge and state, multipliers' decimal marks as ","
 * @property {Record<string, number>} counts element symbol → count, in order of first appearance
 * @property {number} charge
 * @property {string} state '', 's', 'l', 'g' or 'aq'
 * @property {true} [e] present, and true, on the electron only
 * @property {string} [name] the common name it was typed as, in an equation (BAL.parseEquation)
 */

// ---- equations ----

/**
 * The two sides of a typed equation (BAL.parseEquation), in the order typed.
 * @typedef {object} Equation
 * @property {Species[]} L reactants
 * @property {Species[]} R products
 * @property {number[]} [typed] the coefficients written, L then R (1 where none was), when any was
 * @property {'→' | '⇌'} arrow the arrow to write: ⇌ for an equilibrium typed (<=>, <->, ⇌, ↔)
 */

/**
 * What BAL.balance returns: the smallest whole coefficients of L then R,
 * or, when the balance is not unique, the dimension of its solutions.
 * @typedef {{ coef: number[], els: string[] } | { multi: true, dim: number, els: string[] }} BalanceResult
 */

/**
 * An exact fraction n/d in lowest terms, d > 0.
 * @typedef {object} Fraction
 * @property {bigint} n
 * @property {bigint} d
 */

/**
 * A species with its whole coefficient.
 * @typedef {object} Term
 * @property {Species} sp
 * @property {number} c
 */

/**
 * The oxidation numbers of one species (BAL.oxNums).
 * @typedef {object} OxidationResult
 * @property {Record<string, number | null>} on element → value (an average where atoms differ), null when not found
 * @property {string[]} how the sentences saying why, in order
 * @property {Record<string, Array<number | null>>} sets element → the values its atoms take
 */

/**
 * One change of oxidation number across an equation (BAL.oxChanges).
 * @typedef {object} OxidationChange
 * @property {string} el
 * @property {number} from
 * @property {number} to
 * @property {'ox' | 'red'} type
 */

/**
 * One balanced half-reaction of the half-reaction method.
 * @typedef {object} HalfReaction
 * @property {'ox' | 'red'} type
 * @property {Term[]} L
 * @property {Term[]} R
 * @property {number} n electrons transferred
 * @property {string[]} sh the steps of its balancing, as HTML
 */

/**
 * One step of the half-reaction method as the view shows it: a title and
 * either one HTML text or a list of them.
 * @typedef {{ t: string, h: string } | { t: string, list: string[] }} RedoxStep
 */

/**
 * What BAL.halfMethod returns.
 * @typedef {object} RedoxResult
 * @property {Term[]} L
 * @property {Term[]} R
 * @property {RedoxStep[]} steps
 * @property {HalfReaction} ox
 * @property {HalfReaction} red
 */

/**
 * What BAL.redox returns: the method an equation is taught with, its
 * final equation, and what is oxidised and reduced, per atom.
 * @typedef {object} TeachResult
 * @property {'half' | 'ionic' | 'oxnum'} method
 * @property {'acidic' | 'basic' | null} medium only where H⁺, OH⁻ or water are added
 * @property {Term[]} L
 * @property {Term[]} R
 * @property {{ L: Term[], R: Term[] } | null} net the net ionic equation of the ionic route
 * @property {RedoxStep[]} steps
 * @property {OxidationChange[]} changes
 * @property {'disproportionation' | 'comproportionation' | null} kind
 */

// ---- single-centre Lewis structures ----

/**
 * An outer atom of a single-centre structure.
 * @typedef {object} Terminal
 * @property {string} el
 * @property {boolean} oh an O–H group: this O carries an H, which is not a terminal of its own
 * @property {number} bo bond order to the central atom
 * @property {number} lp lone pairs
 */

/**
 * A single-centre Lewis structure.
 * @typedef {object} Structure
 * @property {string} central
 * @property {number} cLP the central atom's lone pairs
 * @property {0 | 1} odd 1 when the central atom holds an unpaired electron
 * @property {Terminal[]} T the terminals, O–H groups first
 * @property {number} [res] resonance count: equivalent structures differing only in
 *   where the multiple bonds are; on every structure LEW.build returns
 */

/**
 * The figures of a structure (BuildResult.info).
 * @typedef {object} StructureInfo
 * @property {number} fcC formal charge of the central atom
 * @property {number[]} fcT formal charge of each terminal
 * @property {number} cElectrons electrons around the central atom
 * @property {number} domains electron domains around the central atom (an unpaired electron counts as one)
 * @property {number} bp bonded atoms
 * @property {number} lp the central atom's lone pairs
 * @property {number} res resonance count
 */

/**
 * What the derivation's sentences rest on.
 * @typedef {object} BuildNotes
 * @property {'pair' | 'element' | 'least' | 'once'} pick how the central atom was chosen
 * @property {null | 'radical' | 'stable' | 'reactive'} few why the centre has fewer than 8 electrons, if it has
 * @property {boolean} outerFull every outer atom has its full shell
 * @property {string} [extra] a note on what other models say of this species
 */

/**
 * What LEW.build returns.
 * @typedef {object} BuildResult
 * @property {number} total valence electrons
 * @property {string} central
 * @property {Structure} octet the octet structure
 * @property {Structure | null} fcmin the expanded-octet structure with smaller formal charges, if any
 * @property {(s: Structure) => StructureInfo} info
 * @property {Readonly<Record<string, number>>} VE the valence-electron table
 * @property {boolean} odd the species has an odd number of electrons
 * @property {number} charge
 * @property {BuildNotes} notes
 */

// ---- structure graphs and several-centre structures ----

/**
 * An atom of a structure graph.
 * @typedef {object} GraphAtom
 * @property {string} el
 * @property {number} lp lone pairs
 * @property {0 | 1} odd
 * @property {number} fc formal charge
 */

/**
 * A bond of a structure graph, between atoms a and b (indices).
 * @typedef {object} GraphBond
 * @property {number} a
 * @property {number} b
 * @property {number} order
 */

/**
 * The graph every drawing and description is made from (LEW.graph).
 * @typedef {object} StructureGraph
 * @property {GraphAtom[]} atoms
 * @property {GraphBond[]} bonds
 * @property {number} charge
 */

/**
 * The resonance hybrid of a set of forms (LEW.hybrid): bonds with their
 * average order and its text ("1⅓"), atoms with their average formal
 * charge and its text ("−⅔") and no lone pairs, and the hybrid in words.
 * @typedef {object} Hybrid
 * @property {{ el: string, lp: 0, odd: 0, fc: number, fcText: string }[]} atoms
 * @property {{ a: number, b: number, order: number, text: string }[]} bonds
 * @property {number} charge
 * @property {string} words
 */

/**
 * What LEW.buildMolecule returns: a structure graph and what the view says of it.
 * @typedef {object} MoleculeResult
 * @property {GraphAtom[]} atoms
 * @property {GraphBond[]} bonds
 * @property {number} charge
 * @property {number} resonance equivalent structures
 * @property {string} note resonance, skeletons passed over, the textbook default
 * @property {number} total valence electrons
 * @property {Record<string, number>} counts
 * @property {string} skeleton why the skeleton was chosen
 * @property {{ atoms: GraphAtom[], bonds: GraphBond[], resonance: number } | null} expanded
 *   the expanded-octet alternative, if any
 */

/**
 * Which atoms are bonded, before electrons are placed: atoms by symbol,
 * edges [a, b, order] with order 0 where nothing fixes it.
 * @typedef {object} Skeleton
 * @property {string[]} atoms
 * @property {Array<[number, number, number]>} edges
 */

/**
 * The electrons placed on a skeleton, indexed as its atoms and edges.
 * @typedef {object} Placement
 * @property {number[]} order bond orders
 * @property {number[]} lp lone pairs
 * @property {number} odd the atom with the unpaired electron, -1 for none
 * @property {number[]} fc formal charges
 * @property {number} score formal-charge score (lower is better)
 * @property {number} ties placements tied with this one (itself included)
 */

// ---- ionic compounds and shapes ----

/**
 * One kind of ion of an ionic compound.
 * @typedef {object} Ion
 * @property {string} f formula
 * @property {string} text formula and charge in Unicode ("SO₄²⁻")
 * @property {number} charge
 * @property {number} n how many
 * @property {'metal' | 'monatomic' | 'polyatomic'} kind
 * @property {string | null} name
 * @property {number | null} ve valence electrons of the neutral atom of a monatomic ion
 * @property {string | null} noble the noble gas whose arrangement a monatomic ion has
 * @property {BuildResult | null} build the ion's structure; null for a metal cation
 */

/**
 * What LEW.ionic returns for an ionic species.
 * @typedef {object} IonicResult
 * @property {boolean} compound false for a lone metal ion
 * @property {Ion[]} ions cations first
 */

/**
 * A row of LEW.SHAPES.
 * @typedef {object} ShapeRow
 * @property {number} domains
 * @property {number} bonded
 * @property {number} lone
 * @property {string} axe
 * @property {string} electron electron-domain geometry
 * @property {string} shape
 * @property {string} angle
 * @property {string} hyb
 * @property {string} ex example formula as typed
 * @property {string} measured the example's measured angle, '' where none is quoted
 * @property {boolean} even equal outer atoms make every bond dipole cancel
 * @property {ReadonlyArray<readonly [string, number, number]>} at the sketch's domains
 */

/**
 * What LEW.shapeOf returns.
 * @typedef {object} ShapeResult
 * @property {ShapeRow} row
 * @property {string} angle
 * @property {boolean | null} polar
 */

export {};
